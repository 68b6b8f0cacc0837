// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The scratch working folder of the table benchmarks: a generated almanac in
// both places, a settings file of its own, and a form with the year 2026 and
// the summer days 29.3. to 25.10. typed in.

#include <QString>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/window/Unit2.h"
#include "platform/Settings.h"
#include "state/Deklar.h"
#include "text/Services.h"

namespace bench {

namespace fs = std::filesystem;

// 366 records, the sunrise wandering through the year so that the schedules differ.
inline void WriteAlmanac(const fs::path& file)
{
    static const int lengths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::ofstream out(file, std::ios::binary);
    int day = 0;
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= lengths[m - 1]; ++d, ++day) {
            const int sunrise = 4 * 60 + 30 + (day * 7) % 200;
            const int sunset = 16 * 60 + (day * 5) % 250;
            auto time = [](int minutes) {
                const int mm = minutes % 60;
                return std::to_string(minutes / 60) + (mm < 10 ? ".0" : ".") + std::to_string(mm);
            };
            out << d << '.' << m << ".\r\n" << time(sunrise) << "\r\n" << time(sunset) << "\r\n";
        }
    }
}

// The folder `name`-<pid> below the temporary folder, worked in while the
// object lives; `shown`: the form is shown, so its gauge paints as in use.
class Setup {
public:
    Setup(const std::string& name, bool shown)
    {
        root_ = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "drive_c" / "dech");
        WriteAlmanac(root_ / "s.dat");
        fs::copy_file(root_ / "s.dat", root_ / "drive_c" / "dech" / "s.dat", fs::copy_options::overwrite_existing);
        ::setenv("OMBRAVA_DRIVE_C", (root_ / "drive_c").c_str(), 1);
        previous_ = fs::current_path();
        fs::current_path(root_);
        CurrentServices().dialogs = nullptr;
        settings_ =
            std::make_unique<platform::ScopedSettingsFile>(QString::fromStdString((root_ / "ombrava.ini").string()));
        ResetDeklar();
        form_ = std::make_unique<TForm2>();
        form_->Edit2.SetText("2026");
        form_->Edit3.SetText("29.3.");
        form_->Edit4.SetText("25.10.");
        if (shown)
            form_->show();
    }
    ~Setup()
    {
        form_.reset();
        settings_.reset();
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;

    TForm2& form() { return *form_; }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
    fs::path previous_;
    std::unique_ptr<platform::ScopedSettingsFile> settings_;
    std::unique_ptr<TForm2> form_;
};

}  // namespace bench
