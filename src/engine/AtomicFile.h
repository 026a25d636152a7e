#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

// The steps of writing one file, so a test can make any of them fail.
class IFileWriter {
public:
    virtual ~IFileWriter() = default;
    virtual bool Open(const std::string& path) = 0; // create or truncate
    virtual bool Write(const char* data, size_t size) = 0;
    virtual bool Flush() = 0; // down to the disk (fsync)
    virtual bool Close() = 0;
};

// POSIX file descriptors with fsync.
class PosixFileWriter : public IFileWriter {
public:
    ~PosixFileWriter() override;
    bool Open(const std::string& path) override;
    bool Write(const char* data, size_t size) override;
    bool Flush() override;
    bool Close() override;

private:
    int m_Fd = -1;
};

namespace file {
// Writes the bytes to "<path>.tmp", flushes them to disk and renames the result over
// path, so a failure at any point leaves the old file as it was. Logs and returns false
// on failure (the temporary file is removed).
bool WriteAtomically(const std::string& path, const std::string& bytes, IFileWriter& writer);
// The same without logging (for worker threads): the reason goes to error.
bool WriteAtomically(const std::string& path, const std::string& bytes, IFileWriter& writer,
                     std::string& error);
// Reads a whole file; false when it cannot be opened or read (error says why).
bool ReadAll(const std::string& path, std::string& bytes, std::string& error);
bool Exists(const std::string& path);
// Renames the file to "<path>.bad" (or "<path>.bad.N", the first free N) and returns
// the new path, or an empty text when the rename failed.
std::string MoveAside(const std::string& path);
} // namespace file

} // namespace engine
