// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "text/FileSystem.h"
#include "text/NativeFiles.h"
#include "text/Services.h"

namespace {

// The pending I/O error code: the file runtime's one latch, as errno is the C
// library's, which TakeIoError reads and clears (a fresh world clears it too).
int& PendingIoError()
{
    static int code = 0;
    return code;
}

constexpr char kCtrlZ = 26;

// What the writer gathers before it hands it to the file.
constexpr std::size_t kWriteBuffer = 65536;

// Codes for misuse of a TextFile; system failures record errno instead.
constexpr int kNotOpen = 103;
constexpr int kNotOpenForInput = 104;
constexpr int kNotOpenForOutput = 105;
constexpr int kFileExists = EEXIST;

}  // namespace

bool OpenForReading(TextFile& file, std::string_view name)
{
    TakeIoError();
    file.Assign(name);
    file.OpenRead();
    if (TakeIoError() == 0 && file.GetMode() == TextFile::Mode::Reading)
        return true;
    // Mostly the failed open has left nothing to close. But when `file` was still open for writing
    // and its last write failed, OpenRead has opened the new contents with that older code
    // pending, so they are dropped here.
    file.CloseIfOpen();
    return false;
}

int TakeIoError() { return std::exchange(PendingIoError(), 0); }

void SetIoError(int code) { PendingIoError() = code; }

bool RemoveRegularFile(std::string_view name)
{
    const std::string path = NativePath(name);
    FileSystem& files = CurrentFileSystem();
    FileKind kind = FileKind::Missing;
    // A kind that could not be found out counts as not removed, and nothing is touched.
    if (files.KindOf(path, kind) != 0)
        return false;
    if (kind == FileKind::Missing)
        return true;
    return kind == FileKind::Regular && files.Remove(path) == 0;
}

std::string NativePath(std::string_view name) { return SystemPath(name); }

bool ReplaceFile(std::string_view from, std::string_view to)
{
    return PutInPlace(NativePath(from), NativePath(to)) == 0;
}

TextFile::~TextFile()
{
    // The handle is 0 or more only while writing, so closed and reading files skip this. Both
    // results are dropped: a writer that must know whether its data arrived calls CloseFile and
    // asks Failed before the object ends.
    if (out_ >= 0) {
        CurrentFileSystem().Write(out_, pending_);
        CurrentFileSystem().Close(out_);
    }
}

// The members' own initial values come first, so out_ is -1 and the assignment finds nothing of
// this object's to close.
TextFile::TextFile(TextFile&& other) noexcept { *this = std::move(other); }

TextFile& TextFile::operator=(TextFile&& other) noexcept
{
    // Without this, a self-move would write out and close its own handle below.
    if (this == &other)
        return *this;
    if (out_ >= 0) {
        CurrentFileSystem().Write(out_, pending_);
        CurrentFileSystem().Close(out_);
    }
    name_ = std::move(other.name_);
    mode_ = std::exchange(other.mode_, Mode::Closed);
    buffer_ = std::move(other.buffer_);
    pos_ = std::exchange(other.pos_, 0);
    // The source gets -1, so only one of the two objects ever closes the handle.
    out_ = std::exchange(other.out_, -1);
    pending_ = std::move(other.pending_);
    // A moved-from string may hold anything, so the source's strings are cleared explicitly to
    // leave it really empty.
    other.pending_.clear();
    failed_ = std::exchange(other.failed_, false);
    other.name_.clear();
    other.buffer_.clear();
    return *this;
}

void TextFile::Fail(int code)
{
    // 0 means "no error" in the latch, so a failure that comes with 0 is recorded as EIO.
    SetIoError(code != 0 ? code : EIO);
    failed_ = true;
}

void TextFile::Assign(std::string_view name) { name_.assign(name.substr(0, MaxFileNameLength)); }

void TextFile::OpenRead()
{
    if (mode_ != Mode::Closed)
        CloseFile();
    // Reset after the old contents are closed: a failure of that close stays in the pending code,
    // but Failed() speaks only of the new opening.
    failed_ = false;

    std::string contents;
    if (const int code = ReadRegularFile(NativePath(name_), contents); code != 0) {
        Fail(code);
        return;
    }
    buffer_ = std::move(contents);
    pos_ = 0;
    mode_ = Mode::Reading;
}

void TextFile::OpenWrite()
{
    if (mode_ != Mode::Closed)
        CloseFile();
    failed_ = false;

    pending_.clear();
    if (const int code = CurrentFileSystem().OpenWrite(NativePath(name_), out_); code != 0) {
        // The destructor and the move go by out_ alone, so a failed open must leave -1 there,
        // whatever the call stored.
        out_ = -1;
        Fail(code);
        return;
    }
    mode_ = Mode::Writing;
}

void TextFile::OpenWriteAnew()
{
    if (mode_ != Mode::Closed)
        CloseFile();
    failed_ = false;
    pending_.clear();
    const std::string path = NativePath(name_);
    FileSystem& files = CurrentFileSystem();
    // What an earlier run left is removed: a file, or a link planted at the
    // name (the link itself). The new file is then created where nothing
    // stands, so it never reaches through a link.
    FileKind kind = FileKind::Missing;
    // The result of Remove needs no check: if the name is still taken, CreateNew fails and its
    // code is recorded.
    if (files.KindOf(path, kind) == 0 && (kind == FileKind::Regular || kind == FileKind::Link))
        files.Remove(path);
    if (const int code = files.CreateNew(path, out_); code != 0) {
        out_ = -1;
        Fail(code);
        return;
    }
    mode_ = Mode::Writing;
}

void TextFile::Flush()
{
    if (pending_.empty())
        return;
    const int code = CurrentFileSystem().Write(out_, pending_);
    // Emptied after a failure as well, so these bytes are not tried again; failed_ keeps the loss
    // on record until the next open.
    pending_.clear();
    if (code != 0)
        Fail(code);
}

std::string TextFile::ReadLine() { return ReadLine(std::string::npos); }

std::string TextFile::ReadLine(std::size_t keep)
{
    if (mode_ != Mode::Reading) {
        Fail(mode_ == Mode::Closed ? kNotOpen : kNotOpenForInput);
        return {};
    }
    const std::size_t start = pos_;
    // A lone LF does not end a line: "a\nb\r\nc" gives "a\nb" and then "c".
    while (pos_ < buffer_.size() && buffer_[pos_] != '\r' && buffer_[pos_] != kCtrlZ)
        ++pos_;
    // `keep` limits only the copy, not pos_: "abcdef" with keep 4 gives "abcd" while pos_ already
    // stands past the "f". npos keeps the whole line.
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
        // The LF is optional, so a lone CR ends a line too: "a\r\rb" reads as "a", an empty line
        // and "b".
        ++pos_;
        if (pos_ < buffer_.size() && buffer_[pos_] == '\n')
            ++pos_;
    }
}

bool TextFile::AtEnd()
{
    if (mode_ != Mode::Reading) {
        Fail(mode_ == Mode::Closed ? kNotOpen : kNotOpenForInput);
        // True, so that a loop reading until AtEnd stops on a file that is not open for reading.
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
    // Comes after the mode check: an empty text to a closed file is still an error, but on an open
    // one it never reaches writeCheck.
    if (text.empty())
        return;
    if (const auto& check = CurrentServices().writeCheck) {
        // Asked before the text is buffered, so a refused piece never gets into pending_, while
        // pieces accepted earlier stay there.
        if (const int code = check(name_, text); code != 0) {
            Fail(code);
            return;
        }
    }
    pending_.append(text);
    // A text is appended whole, so the buffer may pass the limit: 65530 bytes waiting and 20 more
    // go out as one write of 65550.
    if (pending_.size() >= kWriteBuffer)
        Flush();
}

void TextFile::WriteText(char c) { WriteText(std::string_view(&c, 1)); }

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
        // clear() alone would normally keep the memory of the whole file reserved.
        buffer_.shrink_to_fit();
        pos_ = 0;
        break;
    case Mode::Writing: {
        // The buffered rest goes out here: a full disk may show up only now.
        const int writeCode = pending_.empty() ? 0 : CurrentFileSystem().Write(out_, pending_);
        pending_.clear();
        // Closed even when the write failed, so the handle is not leaked. Of two failures the
        // write's code is recorded, being the earlier one.
        const int closeCode = CurrentFileSystem().Close(out_);
        out_ = -1;
        if (writeCode != 0)
            Fail(writeCode);
        else if (closeCode != 0)
            Fail(closeCode);
        break;
    }
    }
    // Reached after a failed write or close too, so the object can be opened again.
    mode_ = Mode::Closed;
}

void TextFile::EraseFile()
{
    if (mode_ != Mode::Closed) {
        Fail(EBUSY);
        return;
    }
    // Files only, never a folder.
    if (const int code = CurrentFileSystem().Remove(NativePath(name_)); code != 0)
        Fail(code);
}

void TextFile::RenameFile(std::string_view newName)
{
    if (mode_ != Mode::Closed) {
        Fail(EBUSY);
        return;
    }
    // Cut as Assign cuts, so name_ and the name on disk stay the same text.
    const std::string target(newName.substr(0, MaxFileNameLength));
    const std::string nativeTarget = NativePath(target);
    // rename() would silently replace an existing file; the old name must
    // never be lost that way.
    FileKind kind = FileKind::Missing;
    // A target whose kind cannot be determined stops the rename as well, with the code of that
    // query.
    if (const int code = CurrentFileSystem().KindOf(nativeTarget, kind); code != 0 || kind != FileKind::Missing) {
        Fail(code != 0 ? code : kFileExists);
        return;
    }
    if (const int code = CurrentFileSystem().Replace(NativePath(name_), nativeTarget); code != 0) {
        Fail(code);
        return;
    }
    name_ = target;
}
