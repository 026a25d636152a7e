#include "engine/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/Log.h"

namespace engine {

PosixFileWriter::~PosixFileWriter() {
    Close();
}

bool PosixFileWriter::Open(const std::string& path) {
    Close();
    m_Fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return m_Fd >= 0;
}

bool PosixFileWriter::Write(const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(m_Fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool PosixFileWriter::Flush() {
    return m_Fd >= 0 && ::fsync(m_Fd) == 0;
}

bool PosixFileWriter::Close() {
    if (m_Fd < 0) return true;
    int r = ::close(m_Fd);
    m_Fd = -1;
    return r == 0;
}

bool PosixFileWriter::SyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

namespace file {

namespace {
std::string FolderOf(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}
void SyncDirectoryOf(const std::string& path) {
    PosixFileWriter().SyncDirectory(FolderOf(path)); // best effort
}
} // namespace

bool CreateDirectories(const std::string& dir, IFileWriter& writer, std::string& error) {
    namespace fs = std::filesystem;
    if (dir.empty()) return true;
    // The missing folders, outermost first.
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path p = fs::path(dir).lexically_normal(); !p.empty() && !fs::exists(p, ec);
         p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0755) != 0 && errno != EEXIST) {
            error = "cannot create folder '" + it->string() + "': " + std::strerror(errno);
            return false;
        }
        // Best effort, as for a rename: the folder exists either way.
        writer.SyncDirectory(it->parent_path().string());
    }
    if (!fs::is_directory(dir, ec)) {
        error = "'" + dir + "' is not a folder";
        return false;
    }
    return true;
}

std::string PreviousName(const std::string& path) {
    return path + ".prev";
}

namespace {
template <class Body>
bool WriteAtomicallyWith(const std::string& path, const Body& writeBody, IFileWriter& writer,
                         std::string& error, bool keepPrevious) {
    const std::string tmp = path + ".tmp";
    auto fail = [&](const char* step) {
        int err = errno;
        writer.Close();
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        error = std::string(step) + " failed: " + (err ? std::strerror(err) : "unknown error");
        return false;
    };
    const std::string folder = FolderOf(path);
    if (!CreateDirectories(folder, writer, error)) return false;
    errno = 0;
    if (!writer.Open(tmp)) return fail("open");
    if (!writeBody()) return fail("write");
    if (!writer.Flush()) return fail("flush");
    if (!writer.Close()) return fail("close");
    // Keeping the previous file is best effort: the new one is written either way.
    if (keepPrevious && Exists(path)) std::rename(path.c_str(), PreviousName(path).c_str());
    if (std::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename");
    writer.SyncDirectory(folder); // makes the rename itself durable; best effort
    return true;
}

} // namespace

bool WriteAtomically(const std::string& path, const std::string& bytes, IFileWriter& writer,
                     std::string& error, bool keepPrevious) {
    return WriteAtomicallyWith(
        path, [&] { return writer.Write(bytes.data(), bytes.size()); }, writer, error, keepPrevious);
}

bool WriteAtomically(const std::string& path, const FileImage& image, IFileWriter& writer, std::string& error,
                     bool keepPrevious) {
    return WriteAtomicallyWith(
        path,
        [&] {
            return image.EachPiece(
                [&](std::string_view piece) { return writer.Write(piece.data(), piece.size()); });
        },
        writer, error, keepPrevious);
}

void LogWriteFailure(const std::string& path, const std::string& error) {
    Log::Error("Could not write '" + path + "' (" + error + "); the previous file is kept");
}

bool WriteAtomically(const std::string& path, const std::string& bytes, IFileWriter& writer) {
    std::string error;
    if (WriteAtomically(path, bytes, writer, error)) return true;
    LogWriteFailure(path, error);
    return false;
}

bool ReadAll(const std::string& path, std::string& bytes, std::string& error) {
    // One open, one size look-up and one buffer read straight into: start-up reads every
    // table this way.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return false;
    }
    std::string data(size_t(st.st_size), '\0');
    size_t got = 0;
    while (got < data.size()) {
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("read error: ") + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        got += size_t(n);
    }
    ::close(fd);
    data.resize(got);
    bytes = std::move(data);
    return true;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::string AsideName(const std::string& path) {
    std::string target = path + ".bad";
    for (int n = 1; Exists(target); ++n)
        target = path + ".bad." + std::to_string(n);
    return target;
}

std::string MoveAside(const std::string& path) {
    const std::string target = AsideName(path);
    if (std::rename(path.c_str(), target.c_str()) != 0) return {};
    SyncDirectoryOf(path);
    return target;
}

std::string CopyAside(const std::string& path, std::string& error) {
    std::string bytes;
    if (!ReadAll(path, bytes, error)) return {};
    const std::string target = AsideName(path);
    PosixFileWriter writer;
    if (!WriteAtomically(target, bytes, writer, error)) return {};
    return target;
}

} // namespace file
} // namespace engine
