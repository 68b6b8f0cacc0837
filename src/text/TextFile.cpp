// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#ifdef _WIN32
#include <windows.h>
#endif

#include "Cp1250.h"
#include "Services.h"

namespace {

// The pending I/O error code: the file runtime's one latch, as errno is the C
// library's, which TakeIoError reads and clears (a fresh world clears it too).
int& PendingIoError()
{
    // One code serves all TextFile objects, so it can't tell which file failed; each file's own
    // failed_ does that.
    static int code = 0;
    return code;
}

// ReadLine, SkipLine and AtEnd treat this byte as the end of the text, even when more bytes follow
// it in the buffer.
constexpr char kCtrlZ = 26;

// Codes for misuse of a TextFile; system failures record errno instead.
constexpr int kNotOpen = 103;
constexpr int kNotOpenForInput = 104;
constexpr int kNotOpenForOutput = 105;
constexpr int kFileExists = EEXIST;

// errno of the failed call, or a general I/O code when the library left none.
int SystemError() { return errno != 0 ? errno : EIO; }

bool Exists(const std::string& path)
{
#ifdef _WIN32
    struct _stat info;
    return _stat(path.c_str(), &info) == 0;
#else
    // lstat looks at a link itself, so a link whose target is gone still counts as existing and
    // blocks a rename onto it.
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
#endif
}

#ifndef _WIN32
// The folder that drive C maps to, when the services name none.
std::string DriveCFromEnvironment()
{
    // A variable that is set but empty counts as unset, here and for the two below.
    if (const char* drive = std::getenv("OMBRAVA_DRIVE_C"); drive && *drive)
        return drive;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/ombrava/drive_c";
    const char* home = std::getenv("HOME");
    // Without a home folder the path becomes relative to the current directory.
    return std::string(home && *home ? home : ".") + "/.local/share/ombrava/drive_c";
}

// The folder that drive C maps to.
std::string DriveCFolder()
{
    std::string folder = CurrentServices().driveC;
    if (folder.empty())
        folder = DriveCFromEnvironment();
    // NativePath appends a rest that begins with '/', so "/data/" is cut to "/data" to avoid a
    // doubled slash. A lone "/" is kept.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}
#endif

}  // namespace

bool OpenForReading(TextFile& file, std::string_view name)
{
    TakeIoError();
    file.Assign(name);
    file.OpenRead();
    if (TakeIoError() == 0 && file.GetMode() == TextFile::Mode::Reading)
        return true;
    // Reached with the file open when OpenRead had to close an earlier use first and that close
    // failed: the new contents were read, but the code makes the result false.
    file.CloseIfOpen();
    return false;
}

int TakeIoError() { return std::exchange(PendingIoError(), 0); }

void SetIoError(int code) { PendingIoError() = code; }

// The type is checked before anything is deleted, and a name that doesn't exist counts as success.
bool RemoveRegularFile(std::string_view name)
{
    const std::string path = NativePath(name);
#ifdef _WIN32
    struct _stat info;
    if (_stat(path.c_str(), &info) != 0)
        return true;
    return (info.st_mode & _S_IFREG) != 0 && std::remove(path.c_str()) == 0;
#else
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT;
    return S_ISREG(info.st_mode) && ::unlink(path.c_str()) == 0;
#endif
}

std::string NativePath(std::string_view name)
{
#ifdef _WIN32
    return std::string(name);
#else
    std::string path = ToUtf8(name);
    // Bytes of multi-byte UTF-8 characters are all 0x80 or above, so this can't damage a letter.
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    const bool driveC = path.size() >= 3 && (path[0] == 'c' || path[0] == 'C') && path[1] == ':' && path[2] == '/';
    // "c:\dech\s.dat" is "c:/dech/s.dat" by now; dropping two characters leaves "/dech/s.dat" to
    // follow the folder. "c:s.dat", with no slash after the colon, isn't mapped.
    if (driveC)
        path = DriveCFolder() + path.substr(2);
    return path;
#endif
}

bool ReplaceFile(std::string_view from, std::string_view to)
{
    const std::string source = NativePath(from);
    const std::string target = NativePath(to);
#ifdef _WIN32
    return MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    // rename() replaces the target atomically.
    return std::rename(source.c_str(), target.c_str()) == 0;
#endif
}

TextFile::~TextFile()
{
    // An error in this last flush goes unreported; a writer that must know the outcome calls
    // CloseFile first.
    if (out_)
        std::fclose(out_);
}

// The default member initialisers run first, so the assignment finds out_ null and closes nothing.
TextFile::TextFile(TextFile&& other) noexcept { *this = std::move(other); }

TextFile& TextFile::operator=(TextFile&& other) noexcept
{
    if (this == &other)
        return *this;
    if (out_)
        std::fclose(out_);
    name_ = std::move(other.name_);
    mode_ = std::exchange(other.mode_, Mode::Closed);
    buffer_ = std::move(other.buffer_);
    pos_ = std::exchange(other.pos_, 0);
    out_ = std::exchange(other.out_, nullptr);
    failed_ = std::exchange(other.failed_, false);
    // A moved-from string has an unspecified value, so both are emptied explicitly.
    other.name_.clear();
    other.buffer_.clear();
    return *this;
}

void TextFile::Fail(int code)
{
    // Zero means "no error" to TakeIoError, so a failure without a code is recorded as EIO.
    SetIoError(code != 0 ? code : EIO);
    failed_ = true;
}

// The limit counts Windows-1250 bytes, before NativePath makes any of them longer in UTF-8. An
// open file keeps its handle; the new name applies from the next open, erase or rename.
void TextFile::Assign(std::string_view name) { name_.assign(name.substr(0, MaxFileNameLength)); }

void TextFile::OpenRead()
{
    if (mode_ != Mode::Closed)
        CloseFile();
    failed_ = false;

    errno = 0;
    // Binary mode keeps CR, LF and Ctrl-Z as they are on disk, which the line scanning relies on.
    std::FILE* in = std::fopen(NativePath(name_).c_str(), "rb");
    if (!in) {
        Fail(SystemError());
        return;
    }
    std::string contents;
    char chunk[8192];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0)
        contents.append(chunk, got);
    // A read error (a folder opened as a file, a device failure) fails the open.
    const bool readFailed = std::ferror(in) != 0;
    // Taken before fclose, which may change errno; it's used only if the read failed.
    const int code = SystemError();
    std::fclose(in);
    if (readFailed) {
        Fail(code);
        return;
    }
    // State changes only after a complete read, so a failed open leaves the file closed.
    buffer_ = std::move(contents);
    pos_ = 0;
    mode_ = Mode::Reading;
}

void TextFile::OpenWrite()
{
    if (mode_ != Mode::Closed)
        CloseFile();
    failed_ = false;

    errno = 0;
    out_ = std::fopen(NativePath(name_).c_str(), "wb");
    if (!out_) {
        Fail(SystemError());
        return;
    }
    mode_ = Mode::Writing;
}

void TextFile::OpenWriteAnew()
{
    if (mode_ != Mode::Closed)
        CloseFile();
    // The result isn't needed: whatever remains under that name is left to OpenWrite, which opens
    // it or records the error.
    RemoveRegularFile(name_);
    OpenWrite();
}

std::string TextFile::ReadLine() { return ReadLine(std::string::npos); }

std::string TextFile::ReadLine(std::size_t keep)
{
    if (mode_ != Mode::Reading) {
        Fail(mode_ == Mode::Closed ? kNotOpen : kNotOpenForInput);
        return {};
    }
    const std::size_t start = pos_;
    while (pos_ < buffer_.size() && buffer_[pos_] != '\r' && buffer_[pos_] != kCtrlZ)
        ++pos_;
    // Only CR ends a line, so a lone LF stays in the text. With "abcd\r\n" and keep 2 this yields
    // "ab", while pos_ is already at the CR, from which SkipLine steps to the next line.
    std::string line = buffer_.substr(start, std::min(pos_ - start, keep));
    SkipLine();
    return line;
}

void TextFile::SkipLine()
{
    if (mode_ != Mode::Reading) {
        Fail(mode_ == Mode::Closed ? kNotOpen : kNotOpenForInput);
        return;
    }
    while (pos_ < buffer_.size() && buffer_[pos_] != '\r' && buffer_[pos_] != kCtrlZ)
        ++pos_;
    // A Ctrl-Z ends the contents: the position stays on it.
    if (pos_ < buffer_.size() && buffer_[pos_] == '\r') {
        ++pos_;
        if (pos_ < buffer_.size() && buffer_[pos_] == '\n')
            ++pos_;
    }
}

bool TextFile::AtEnd()
{
    if (mode_ != Mode::Reading) {
        Fail(mode_ == Mode::Closed ? kNotOpen : kNotOpenForInput);
        // True rather than false, so a loop that reads until AtEnd stops on a file that isn't open
        // for reading.
        return true;
    }
    return pos_ >= buffer_.size() || buffer_[pos_] == kCtrlZ;
}

void TextFile::WriteText(std::string_view text)
{
    if (mode_ != Mode::Writing) {
        Fail(mode_ == Mode::Closed ? kNotOpen : kNotOpenForOutput);
        return;
    }
    if (text.empty())
        return;
    // An error from the check keeps these bytes out of the file but leaves it open, so later
    // writes are still tried.
    if (const auto& check = CurrentServices().writeCheck) {
        if (const int code = check(name_, text); code != 0) {
            Fail(code);
            return;
        }
    }
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), out_) != text.size())
        Fail(SystemError());
}

void TextFile::WriteText(char c) { WriteText(std::string_view(&c, 1)); }

// Goes through WriteText, so the write check sees the line end as a write of its own.
void TextFile::WriteLine() { WriteText(std::string_view("\r\n")); }

void TextFile::CloseIfOpen()
{
    if (mode_ != Mode::Closed)
        CloseFile();
}

void TextFile::CloseFile()
{
    switch (mode_) {
    case Mode::Closed: Fail(kNotOpen); return;
    case Mode::Reading:
        buffer_.clear();
        buffer_.shrink_to_fit();
        pos_ = 0;
        break;
    case Mode::Writing: {
        // fclose flushes the buffered rest; a full disk shows up here.
        errno = 0;
        // Flushed separately so that its error code can be kept; fclose still runs after a failed
        // flush to release the handle, and the flush error is the one reported.
        const bool flushed = std::fflush(out_) == 0;
        const int flushCode = SystemError();
        errno = 0;
        const bool closed = std::fclose(out_) == 0;
        const int closeCode = SystemError();
        // Keeps the destructor and move assignment from closing the same handle twice.
        out_ = nullptr;
        if (!flushed)
            Fail(flushCode);
        else if (!closed)
            Fail(closeCode);
        break;
    }
    }
    // Also reached after a failed flush or close, so the file can be opened again; Failed() stays
    // true until then.
    mode_ = Mode::Closed;
}

void TextFile::EraseFile()
{
    if (mode_ != Mode::Closed) {
        Fail(EBUSY);
        return;
    }
    errno = 0;
#ifdef _WIN32
    const bool removed = std::remove(NativePath(name_).c_str()) == 0;
#else
    const bool removed = ::unlink(NativePath(name_).c_str()) == 0;  // files only, never a folder
#endif
    if (!removed)
        Fail(SystemError());
}

void TextFile::RenameFile(std::string_view newName)
{
    if (mode_ != Mode::Closed) {
        Fail(EBUSY);
        return;
    }
    // Cut to the same limit as in Assign, so the name on disk and name_ agree.
    const std::string target(newName.substr(0, MaxFileNameLength));
    const std::string nativeTarget = NativePath(target);
    // rename() would silently replace an existing file; the old name must
    // never be lost that way.
    if (Exists(nativeTarget)) {
        Fail(kFileExists);
        return;
    }
    errno = 0;
    if (std::rename(NativePath(name_).c_str(), nativeTarget.c_str()) != 0) {
        Fail(SystemError());
        return;
    }
    // Updated only after success, and with the Windows-1250 form, since NativePath converts it
    // again at each use.
    name_ = target;
}
