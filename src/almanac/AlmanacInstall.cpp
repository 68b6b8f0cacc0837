// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "almanac/AlmanacInstall.h"

#include <QDir>

#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "almanac/DiskSync.h"
#include "zones/TimeZones.h"
#include "text/TextFile.h"

namespace fs = std::filesystem;

namespace {

// Copies the working almanac to s.dat.ukazka, whole or not at all.
void KeepSample(const std::string& almanac, const std::string& kept)
{
    std::error_code ec;
    // symlink_status does not follow links, so even a dangling link under the kept name counts as
    // taken and is left alone.
    if (fs::symlink_status(kept, ec).type() != fs::file_type::not_found || !fs::is_regular_file(almanac, ec))
        return;
    const std::string beside = kept + ".tmp";
    // copy_file refuses an existing target by default, so a temporary left by an earlier run has
    // to go first.
    fs::remove(beside, ec);
    fs::copy_file(almanac, beside, ec);
    if (!ec && SyncFile(beside))
        fs::rename(beside, kept, ec);
    // A failed SyncFile skips the rename but leaves `ec` clear; the temporary still standing is
    // what tells of it.
    if (ec || fs::exists(beside)) {
        std::fprintf(stderr, "ombrava: ukázku nelze uložit jako %s\n", kept.c_str());
        fs::remove(beside, ec);
        return;
    }
    // The contents were flushed before the rename; this flushes the new name.
    SyncFolder(fs::path(kept).parent_path().string());
}

}  // namespace

std::vector<std::string> AlmanacCopies() { return AlmanacCopiesIn(QDir::currentPath().toStdString()); }

std::string KeptSamplePath() { return QDir::current().absoluteFilePath(QStringLiteral("s.dat.ukazka")).toStdString(); }

FileFailure InstallAlmanac(const std::string& bytes, const std::string& note, const PlaceMemory& memory,
                           RenameFunction rename)
{
    const std::vector<std::string> copies = AlmanacCopies();
    InstallOptions options;
    options.rename = rename;
    options.keepBackup = true;
    options.journal = JournalPath(copies);
    options.note = note;
    // An install cut short is finished first, so that "in use" below is what it left.
    if (const std::optional<std::string> pending = FinishInstall(options.journal)) {
        memory.apply(*pending);
        // Ended only once the note is applied: after a kill in between, the journal is still there
        // and the next run applies the note again.
        EndInstall(options.journal);
    }
    // Asked before the new note is applied, since a chosen place ends the sample's use, and before
    // InstallFiles replaces the copy. A sample that cannot be kept is reported but does not stop
    // the install.
    if (memory.sampleInUse())
        KeepSample(copies.front(), KeptSamplePath());
    // A failure returns before the note is applied, so the remembered place still matches the old
    // files.
    if (FileFailure failure = InstallFiles(bytes, copies, true, options))
        return failure;
    if (!memory.apply(note))
        std::fprintf(stderr, "ombrava: místo instalace nelze přečíst\n");
    EndInstall(options.journal);
    return {};
}

std::optional<std::string> KeptSample()
{
    // An almanac is 366 records of three short lines: far below this.
    constexpr std::uintmax_t kMostBytes = std::uintmax_t{64} * 1024;
    const std::string path = KeptSamplePath();
    std::error_code ec;
    // On an error file_size gives the largest uintmax_t, which is over the limit of 65536 bytes as
    // well.
    if (fs::symlink_status(path, ec).type() != fs::file_type::regular || fs::file_size(path, ec) > kMostBytes || ec)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened sets failbit without eofbit, so it gives nothing instead of an
    // empty almanac.
    if (!in.good() && !in.eof())
        return std::nullopt;
    return bytes;
}

void FinishInterruptedInstall(const PlaceMemory& memory)
{
    const std::vector<std::string> copies = AlmanacCopies();
    const std::string journal = JournalPath(copies);
    if (const std::optional<std::string> note = FinishInstall(journal)) {
        if (!memory.apply(*note))
            std::fprintf(stderr, "ombrava: místo přerušené instalace nelze přečíst: %s\n", journal.c_str());
        // Ended even when the note cannot be read, or every start would meet the same journal
        // again.
        EndInstall(journal);
    }
    // Only now that no journal is pending, because finishing one needs these temporary files.
    RemoveLeftovers(copies);
    RemoveLeftovers({KeptSamplePath()});
}

namespace almanac {

std::optional<double> StandardOffset(const std::string& zone, int year)
{
    const zones::YearRules rules = zones::RulesFor(zone, year);
    // Local mean time shows as odd seconds: 3464 % 60 is 44, so it is refused, while 19800 passes
    // and gives 5.5 hours.
    if (!rules.known || rules.winterOffsetSeconds % 60 != 0)
        return std::nullopt;
    return rules.winterOffsetSeconds / 3600.0;
}

std::string RefusalSentence(const Refusal& refusal)
{
    return FillIn(
        "Pro toto místo nelze almanach vytvořit: %1. Almanach potřebuje východ i západ Slunce v každém dni roku.",
        {CzechRefusalText(refusal)});
}

std::string InstallPlace(const PlaceSite& place, const std::string& note, const PlaceMemory& memory,
                         RenameFunction rename)
{
    const std::optional<double> offset = StandardOffset(place.zone, place.year);
    if (!offset)
        return FillIn("Časové pásmo %1 nelze použít.", {place.zone});
    const Site site{place.latitude, place.longitude, *offset, place.year};
    // Computed in full before anything is written, so a refused place leaves files and memory
    // untouched.
    const Almanac made = Compute(site);
    if (made.refusal)
        return RefusalSentence(*made.refusal) + " Nic nebylo zapsáno.";
    if (const FileFailure failure = InstallAlmanac(FileBytes(made.records), note, memory, rename))
        return FillIn("Almanach se nepodařilo zapsat: %1. Oba dosavadní almanachy zůstaly beze změny.",
                      {CzechFailureText(failure)});
    return {};
}

}  // namespace almanac
