// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Finds and loads the printing module (print/PrintModule.h) at the first
// print, so that Qt Print Support is loaded only by a program that prints.

#include <QString>
#include <QStringList>

#include <memory>

#include "print/PrintModule.h"

class QLibrary;

namespace app {

// The folders ombrava-print is looked for in, in order: the program's own
// (the build tree), then the installed one, <program folder>/../lib/<multiarch>/ombrava.
QStringList DefaultPrintModuleFolders();

// Loads the module from the first of its folders that holds it, at the first
// request; a failed load is tried again at the next one. The module stays
// loaded until the program ends.
class PrintModuleLoader {
public:
    explicit PrintModuleLoader(QStringList folders);
    ~PrintModuleLoader();
    PrintModuleLoader(const PrintModuleLoader&) = delete;
    PrintModuleLoader& operator=(const PrintModuleLoader&) = delete;

    // The loaded module; nullptr when it cannot be loaded (see Failure()).
    const print::PrintModule* Module();
    // Why the last load failed (the system's own words where it gives them),
    // for the stderr line and the box.
    const QString& Failure() const { return failure_; }

private:
    const print::PrintModule* Load(const QString& path);

    QStringList folders_;
    std::unique_ptr<QLibrary> library_;
    const print::PrintModule* module_ = nullptr;
    QString failure_;
};

// Tells the user and stderr that printing is not available and why.
void ReportPrintingUnavailable(const QString& why);

}  // namespace app
