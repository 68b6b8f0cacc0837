// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file and the remembered place in it (platform::Settings,
// RememberedPlace) over a damaged Ombrava.ini, and the place written back.
//
// Input: the settings file's bytes.

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/Place.h"
#include "platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path& folder = fuzz::ScratchFolder();
    fuzz::WriteFile("Ombrava.ini", std::string(reinterpret_cast<const char*>(data), size));
    const QString file = QString::fromStdString((folder / "Ombrava.ini").string());
    platform::Place read;
    {
        const platform::ScopedSettingsFile settings(file);
        read = platform::RememberedPlace();
        // A place is the sample or a whole one on the globe, in the years of an almanac.
        if (read.chosen) {
            FUZZ_CHECK(!read.name.isEmpty() && !read.zone.isEmpty());
            FUZZ_CHECK(read.year >= 1900 && read.year <= 2200);
            FUZZ_CHECK(std::isfinite(read.latitude) && std::fabs(read.latitude) <= 90);
            FUZZ_CHECK(std::isfinite(read.longitude) && std::fabs(read.longitude) <= 180);
        }
        platform::AppSettings().Int(QStringLiteral("window/tab"), 0, 0, 9);
        platform::AppSettings().Bool(QStringLiteral("summer/auto"), false);
        // Written back, the place reads again the same.
        platform::RememberPlace(read);
    }
    const platform::ScopedSettingsFile again(file);
    const platform::Place back = platform::RememberedPlace();
    FUZZ_CHECK(back.chosen);
    FUZZ_CHECK(back.name == read.name && back.zone == read.zone && back.year == read.year);
    FUZZ_CHECK(back.latitude == read.latitude && back.longitude == read.longitude);
    return 0;
}
