#pragma once
#include <optional>
#include <string>

namespace Moru {

// Whole-file text reading, writing, copying and deleting by path. Overloads that take a
// directory and a file name join them as dir + "/" + name + extension; those that take a
// path and an extension append the extension as given (with its dot). File-system
// failures are thrown to the caller, except by DeleteDirectory.
class FileHelper {
public:
    // isfilePath: path names a file whose directory is meant; otherwise the directory itself.
    static void CreateDirectory(const std::string& path, bool isfilePath);
    static void CreateFile(const std::string& filePath);

    // Replaces the whole content (UTF-8, no byte-order mark), creating the directory.
    static void WriteFile(const std::string& data, const std::string& filePath);
    static void WriteFile(const std::string& data, const std::string& path, const std::string& extension);
    static void WriteFile(const std::string& data, const std::string& dirPath, const std::string& fileName,
                          const std::string& extension);

    // None when the file does not exist.
    static std::optional<std::string> ReadFile(const std::string& filePath);
    static std::optional<std::string> ReadFile(const std::string& path, const std::string& extension);
    static std::optional<std::string> ReadFile(const std::string& dirPath, const std::string& fileName,
                                               const std::string& extension);

    // Nothing for absent data.
    static void CopyDataToFile(const std::optional<std::string>& data, const std::string& destFilePath);
    static void CopyDataToFile(const std::optional<std::string>& data, const std::string& destPath,
                               const std::string& extension);
    static void CopyDataToFile(const std::optional<std::string>& data, const std::string& destDirPath,
                               const std::string& destFileName, const std::string& extension);

    // A missing source copies nothing.
    static void CopyFile(const std::string& sourceFilePath, const std::string& destFilePath);
    static void CopyFile(const std::string& sourcePath, const std::string& destPath,
                         const std::string& extension);
    static void CopyFile(const std::string& sourceDirPath, const std::string& sourceFileName,
                         const std::string& destDirPath, const std::string& destFileName,
                         const std::string& extension);

    static void DeleteFile(const std::string& filePath);
    static void DeleteFile(const std::string& path, const std::string& extension);
    static void DeleteFile(const std::string& dirpath, const std::string& fileName,
                           const std::string& extension);
    // Deletes the directory (of the file, with isfilePath), its content too with
    // isDelFile; failures are ignored.
    static void DeleteDirectory(const std::string& path, bool isfilePath, bool isDelFile);

    static std::string Join(const std::string& dirPath, const std::string& fileName,
                            const std::string& extension) {
        return dirPath + "/" + fileName + extension;
    }
};

} // namespace Moru
