// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The two ways the window tests start: a form on a whole-year almanac (the
// table tests), and the program's window as a user meets it (made by
// TForm2::Create on the sample data, so FormCreate has run).

#include <QTest>

#include <functional>
#include <memory>

#include "AlmanacFixture.h"
#include "TestSupport.h"
#include "app/window/Unit2.h"

// A scratch working folder holding `almanac` as "s.dat" and "c:\dech\s.dat",
// message boxes recorded, and a form made on it (FormCreate not run).
class FormOnAlmanac {
public:
    explicit FormOnAlmanac(const AlmanacFixture& almanac = {}) : written_(Write(almanac, scratch)) {}

    ScratchDir scratch;

private:
    static bool Write(const AlmanacFixture& almanac, const ScratchDir& dir)
    {
        almanac.Write(dir);
        return true;
    }
    bool written_;  // the almanac is written before the form is made

public:
    DialogRecorder dialogs;
    TForm2 form;
};

// The sample data in a scratch working folder, message boxes recorded, and
// the window made by TForm2::Create. `prepare` runs on the folder before the
// window is made (e.g. to remove a file).
class StartedForm {
public:
    explicit StartedForm(const std::function<void(ScratchDir&)>& prepare = {})
    {
        dir.copyData();
        if (prepare)
            prepare(dir);
        form = TForm2::Create();
    }

    // Shows the window; true when it was exposed (`active`: also activated).
    bool Show(bool active = false)
    {
        form->show();
        return active ? QTest::qWaitForWindowActive(form.get()) : QTest::qWaitForWindowExposed(form.get());
    }

    ScratchDir dir;
    DialogRecorder dialogs;
    std::unique_ptr<TForm2> form;
};
