/*
 * Reads, writes, copies and deletes whole files, holding their content in memory as one string.
 * The overloads only build a path and pass it to the single-path form, so behaviour is decided
 * there. Copying is a read followed by CopyDataToFile, which prepares the directory and then
 * writes. No state is kept between calls.
 */
#include "core/FileHelper.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace Moru {
namespace fs = std::filesystem;

void FileHelper::CreateDirectory(const std::string& path, bool isfilePath) {
    const fs::path dir = isfilePath ? fs::path(path).parent_path() : fs::path(path);
    // A bare file name has an empty parent path, which means the current directory and needs no
    // creating. Missing parent directories are made along the way.
    if (!dir.empty() && !fs::exists(dir)) fs::create_directories(dir);
}

void FileHelper::CreateFile(const std::string& filePath) {
    // Opening the stream below would empty an existing file, so it is left alone here. The
    // directory must already exist.
    if (fs::exists(filePath)) return;
    std::ofstream out(filePath, std::ios::binary);
    if (!out) throw std::runtime_error("cannot create the file " + filePath);
}

void FileHelper::WriteFile(const std::string& data, const std::string& filePath) {
    CreateDirectory(filePath, true);
    // Binary mode keeps line ends exactly as they are in data.
    std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
    out.write(data.data(), std::streamsize(data.size()));
    // Pushes buffered bytes out before the check; a full disk would otherwise show up only in the
    // destructor, which reports nothing.
    out.flush();
    if (!out) throw std::runtime_error("cannot write the file " + filePath);
}

void FileHelper::WriteFile(const std::string& data, const std::string& path, const std::string& extension) {
    WriteFile(data, path + extension);
}

void FileHelper::WriteFile(const std::string& data, const std::string& dirPath, const std::string& fileName,
                           const std::string& extension) {
    WriteFile(data, Join(dirPath, fileName, extension));
}

std::optional<std::string> FileHelper::ReadFile(const std::string& filePath) {
    // A directory also gives no value, not just a missing path.
    if (!fs::is_regular_file(filePath)) return std::nullopt;
    std::ifstream in(filePath, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the file " + filePath);
    std::ostringstream text;
    // An empty file yields an empty string rather than no value, so CopyFile still creates its
    // copy.
    text << in.rdbuf();
    return text.str();
}

std::optional<std::string> FileHelper::ReadFile(const std::string& path, const std::string& extension) {
    return ReadFile(path + extension);
}

std::optional<std::string> FileHelper::ReadFile(const std::string& dirPath, const std::string& fileName,
                                                const std::string& extension) {
    return ReadFile(Join(dirPath, fileName, extension));
}

void FileHelper::CopyDataToFile(const std::optional<std::string>& data, const std::string& destFilePath) {
    if (!data) return;
    CreateDirectory(destFilePath, true);
    CreateFile(destFilePath);
    WriteFile(*data, destFilePath);
}

void FileHelper::CopyDataToFile(const std::optional<std::string>& data, const std::string& destPath,
                                const std::string& extension) {
    CopyDataToFile(data, destPath + extension);
}

void FileHelper::CopyDataToFile(const std::optional<std::string>& data, const std::string& destDirPath,
                                const std::string& destFileName, const std::string& extension) {
    CopyDataToFile(data, Join(destDirPath, destFileName, extension));
}

void FileHelper::CopyFile(const std::string& sourceFilePath, const std::string& destFilePath) {
    // The source is read completely before the destination is opened for writing, so copying a
    // file onto itself keeps its content.
    CopyDataToFile(ReadFile(sourceFilePath), destFilePath);
}

void FileHelper::CopyFile(const std::string& sourcePath, const std::string& destPath,
                          const std::string& extension) {
    CopyFile(sourcePath + extension, destPath + extension);
}

void FileHelper::CopyFile(const std::string& sourceDirPath, const std::string& sourceFileName,
                          const std::string& destDirPath, const std::string& destFileName,
                          const std::string& extension) {
    CopyFile(Join(sourceDirPath, sourceFileName, extension), Join(destDirPath, destFileName, extension));
}

void FileHelper::DeleteFile(const std::string& filePath) {
    // A missing path is no error; fs::remove throws for a directory that still has content.
    if (fs::exists(filePath)) fs::remove(filePath);
}

void FileHelper::DeleteFile(const std::string& path, const std::string& extension) {
    DeleteFile(path + extension);
}

void FileHelper::DeleteFile(const std::string& dirpath, const std::string& fileName,
                            const std::string& extension) {
    DeleteFile(Join(dirpath, fileName, extension));
}

void FileHelper::DeleteDirectory(const std::string& path, bool isfilePath, bool isDelFile) {
    const fs::path dir = isfilePath ? fs::path(path).parent_path() : fs::path(path);
    // Passing an error code selects the overloads that do not throw.
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return;
    // Without isDelFile only an empty directory goes: fs::remove refuses one with content, and
    // that error stays in ec.
    if (isDelFile)
        fs::remove_all(dir, ec);
    else
        fs::remove(dir, ec);
}

} // namespace Moru
