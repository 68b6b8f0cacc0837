// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// A sequential text file of CR LF lines. Operations never throw and never
// report directly: a failure records an error code in the one pending I/O
// error code (TakeIoError) and returns normally.
// Most characters of a file name that a file keeps (MAX_PATH less its end mark).
constexpr std::size_t MaxFileNameLength = 259;

class TextFile {
public:
    enum class Mode { Closed, Reading, Writing };

    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    // Takes over the other file, which is left closed and unnamed; a file this
    // one had open for writing is closed without a report.
    TextFile(TextFile&& other) noexcept;
    TextFile& operator=(TextFile&& other) noexcept;

    // Names the file (Windows-1250 text, at most MaxFileNameLength characters kept).
    void Assign(std::string_view name);
    const std::string& Name() const { return name_; }
    Mode GetMode() const { return mode_; }

    void OpenRead();
    // Creates the file, or empties an existing one in place, and opens it for writing.
    void OpenWrite();
    // Creates the file anew and opens it for writing: an existing regular file
    // of that name is removed first rather than emptied in place (which makes
    // some file systems write it out and wait), and so is a link of that name
    // (the link itself: nothing is written through it). Anything else of that
    // name, a folder, a device or a FIFO, fails the open.
    void OpenWriteAnew();
    // Characters up to the next CR (or Ctrl-Z / end), then past the CR and one LF.
    std::string ReadLine();
    // The same, keeping at most `keep` characters of the line: the rest of a
    // longer line is skipped, as a short string of that capacity reads it.
    std::string ReadLine(std::size_t keep);
    void SkipLine();
    // True at the end or before a Ctrl-Z; on a file not open for reading, true and an error.
    bool AtEnd();
    void WriteText(std::string_view text);
    void WriteText(char c);
    void WriteLine();
    void CloseFile();
    // CloseFile when the file is open; a closed file is left as it is.
    void CloseIfOpen();
    void EraseFile();
    // Renames the closed file; fails when it is open or the new name exists.
    void RenameFile(std::string_view newName);

    // True when any operation on this file failed since it was last opened
    // (open, write or close); used by writers that must know that a file was
    // written completely.
    bool Failed() const { return failed_; }

private:
    void Fail(int code);
    // Hands what the buffer holds to the file.
    void Flush();

    std::string name_;
    Mode mode_ = Mode::Closed;
    std::string buffer_;  // whole contents while reading
    std::size_t pos_ = 0;
    int out_ = -1;         // the file's handle while writing
    std::string pending_;  // written, not yet handed to the file
    bool failed_ = false;
};

// Names `file` and opens it for reading (a regular file only: a FIFO or a
// device is refused without waiting). The pending error code is taken
// before and after, so neither an earlier failure nor this open is left
// pending. True when the file is open without an error; otherwise it is closed.
bool OpenForReading(TextFile& file, std::string_view name);

// Returns the pending I/O error code and sets it to 0.
int TakeIoError();
// Records an error code as pending (a failing operation replaces any pending code).
void SetIoError(int code);

// The operating-system path of a Windows-1250 file name, in UTF-8. Elsewhere
// than on Windows a drive-C path ("c:\dech\s.dat") is mapped below
// $OMBRAVA_DRIVE_C, else $XDG_DATA_HOME/ombrava/drive_c, else
// ~/.local/share/ombrava/drive_c, with '\' turned into '/'; on Windows it is
// the real drive C unless the services' driveC or $OMBRAVA_DRIVE_C (the
// tests' scratch folders) map it.
std::string NativePath(std::string_view name);

// Removes the file `name` if it is a regular file; true when none is left.
// Never touches a folder, a link or a device.
bool RemoveRegularFile(std::string_view name);

// Gives the written and closed file `from` the name `to` in one step,
// replacing an existing `to` (so a reader never finds the day without its
// file), with its data flushed to the disk before and the folder after
// (PutInPlace). False on failure, with both files as they were.
bool ReplaceFile(std::string_view from, std::string_view to);
