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
#include <optional>
#include <string>
#include <variant>

#include "FuzzSupport.h"
#include "platform/Place.h"
#include "platform/Settings.h"

namespace {

namespace settings = platform::settings;

// Every key of the file read: each value the default or one the key takes.
void ReadEveryKey()
{
    const platform::Settings& stored = platform::AppSettings();
    for (const settings::AnyKey& any : settings::kAllKeys) {
        if (const auto* key = std::get_if<const settings::IntKey*>(&any)) {
            const int value = stored.Get(**key);
            FUZZ_CHECK(value == (*key)->fallback || (value >= (*key)->min && value <= (*key)->max));
        } else if (const auto* number = std::get_if<const settings::NumberKey*>(&any)) {
            const std::optional<double> value = stored.Get(**number);
            FUZZ_CHECK(!value || (*value >= (*number)->min && *value <= (*number)->max));
        } else if (const auto* yes = std::get_if<const settings::BoolKey*>(&any)) {
            static_cast<void>(stored.Get(**yes));
        } else {
            static_cast<void>(stored.Get(*std::get<const settings::TextKey*>(any)));
        }
    }
}

}  // namespace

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
        ReadEveryKey();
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
