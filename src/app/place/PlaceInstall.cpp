// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/place/PlaceInstall.h"

#include <QDir>
#include <QStringList>

#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "almanac/DiskSync.h"
#include "text/TextFile.h"

namespace fs = std::filesystem;

namespace {

constexpr auto kSampleNote = "sample";
constexpr auto kPlaceNote = "place";

// Copies the working almanac to s.dat.ukazka, whole or not at all.
void KeepSample(const std::string& almanac, const std::string& kept)
{
    std::error_code ec;
    if (fs::symlink_status(kept, ec).type() != fs::file_type::not_found || !fs::is_regular_file(almanac, ec))
        return;
    const std::string beside = kept + ".tmp";
    fs::remove(beside, ec);
    fs::copy_file(almanac, beside, ec);
    if (!ec && SyncFile(beside))
        fs::rename(beside, kept, ec);
    if (ec || fs::exists(beside)) {
        std::fprintf(stderr, "ombrava: ukázku nelze uložit jako %s\n", kept.c_str());
        fs::remove(beside, ec);
        return;
    }
    SyncFolder(fs::path(kept).parent_path().string());
}

}  // namespace

std::vector<std::string> AlmanacCopies()
{
    return {QDir::current().absoluteFilePath(QStringLiteral("s.dat")).toStdString(), NativePath("c:\\dech\\s.dat")};
}

std::string KeptSamplePath() { return QDir::current().absoluteFilePath(QStringLiteral("s.dat.ukazka")).toStdString(); }

std::string PlaceNote(const std::optional<platform::Place>& place)
{
    if (!place)
        return kSampleNote;
    const QStringList fields{QString::fromLatin1(kPlaceNote),
                             place->name,
                             QString::number(place->latitude, 'g', 17),
                             QString::number(place->longitude, 'g', 17),
                             place->zone,
                             QString::number(place->year)};
    return fields.join(QLatin1Char('\n')).toStdString();
}

bool ApplyPlaceNote(const std::string& note)
{
    if (note.empty())  // an install that changes no place (the tool's)
        return true;
    if (note == kSampleNote) {
        platform::ForgetPlace();
        return true;
    }
    const QStringList fields = QString::fromStdString(note).split(QLatin1Char('\n'));
    if (fields.size() != 6 || fields[0] != QLatin1String(kPlaceNote))
        return false;
    platform::Place place;
    bool latitudeOk = false, longitudeOk = false, yearOk = false;
    place.name = fields[1];
    place.latitude = fields[2].toDouble(&latitudeOk);
    place.longitude = fields[3].toDouble(&longitudeOk);
    place.zone = fields[4];
    place.year = fields[5].toInt(&yearOk);
    if (!latitudeOk || !longitudeOk || !yearOk)
        return false;
    platform::RememberPlace(place);
    return true;
}

FileFailure InstallAlmanac(const std::string& bytes, const std::string& note, RenameFunction rename)
{
    const std::vector<std::string> copies = AlmanacCopies();
    InstallOptions options;
    options.rename = rename;
    options.keepBackup = true;
    options.journal = JournalPath(copies);
    options.note = note;
    // An install cut short is finished first, so that "in use" below is what it left.
    if (const std::optional<std::string> pending = FinishInstall(options.journal)) {
        ApplyPlaceNote(*pending);
        EndInstall(options.journal);
    }
    if (!platform::RememberedPlace().chosen)
        KeepSample(copies.front(), KeptSamplePath());
    if (FileFailure failure = InstallFiles(bytes, copies, true, options))
        return failure;
    if (!ApplyPlaceNote(note))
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
    if (fs::symlink_status(path, ec).type() != fs::file_type::regular || fs::file_size(path, ec) > kMostBytes || ec)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
        return std::nullopt;
    return bytes;
}

void FinishInterruptedInstall()
{
    const std::vector<std::string> copies = AlmanacCopies();
    const std::string journal = JournalPath(copies);
    if (const std::optional<std::string> note = FinishInstall(journal)) {
        if (!ApplyPlaceNote(*note))
            std::fprintf(stderr, "ombrava: místo přerušené instalace nelze přečíst: %s\n", journal.c_str());
        EndInstall(journal);
    }
    RemoveLeftovers(copies);
    RemoveLeftovers({KeptSamplePath()});
}
