#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/FileImage.h"

namespace engine {

// The steps of writing one file, so a test can make any of them fail.
class IFileWriter {
public:
    virtual ~IFileWriter() = default;
    virtual bool Open(const std::string& path) = 0; // create or truncate
    virtual bool Write(const char* data, size_t size) = 0;
    virtual bool Flush() = 0; // down to the disk (fsync)
    virtual bool Close() = 0;
    // Makes the folder's own entries durable: a file created or renamed in it, or a
    // folder created in it, survives a power cut only once its folder is synced.
    virtual bool SyncDirectory(const std::string& dir) = 0;
};

// POSIX file descriptors with fsync.
class PosixFileWriter : public IFileWriter {
public:
    ~PosixFileWriter() override;
    bool Open(const std::string& path) override;
    bool Write(const char* data, size_t size) override;
    bool Flush() override;
    bool Close() override;
    bool SyncDirectory(const std::string& dir) override;

private:
    int m_Fd = -1;
};

namespace file {
// Creates the folder and any missing parents, each made durable by syncing the folder
// it was created in. False with the reason in error when one cannot be created.
bool CreateDirectories(const std::string& dir, IFileWriter& writer, std::string& error);
// Writes the bytes to "<path>.tmp", flushes them to disk and renames the result over
// path, so a failure at any point leaves the old file as it was. Missing folders on
// the way are created as CreateDirectories does. Logs and returns false
// on failure (the temporary file is removed).
bool WriteAtomically(const std::string& path, const std::string& bytes, IFileWriter& writer);
// The same without logging (for worker threads): the reason goes to error. With
// keepPrevious the file being replaced stays beside the new one as PreviousName(path);
// a crash between the two renames leaves only that one, which a reader then takes.
bool WriteAtomically(const std::string& path, const std::string& bytes, IFileWriter& writer,
                     std::string& error, bool keepPrevious = false);
// The same for bytes in pieces, written one after the other.
bool WriteAtomically(const std::string& path, const FileImage& image, IFileWriter& writer, std::string& error,
                     bool keepPrevious = false);
// The line a failed write is logged with.
void LogWriteFailure(const std::string& path, const std::string& error);
// "<path>.prev".
std::string PreviousName(const std::string& path);
// Reads a whole file; false when it cannot be opened or read (error says why).
bool ReadAll(const std::string& path, std::string& bytes, std::string& error);
bool Exists(const std::string& path);
// Where a file that cannot be read is set aside: "<path>.bad", or "<path>.bad.N" with
// the first free N.
std::string AsideName(const std::string& path);
// Renames the file to its aside name and returns the new path, or an empty text when
// the rename failed.
std::string MoveAside(const std::string& path);
// Copies the file to its aside name, on disk before it returns (written like any atomic
// write), and returns the copy's path, or an empty text with the reason in error.
std::string CopyAside(const std::string& path, std::string& error);
} // namespace file

} // namespace engine
