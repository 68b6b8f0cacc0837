// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/tables/PrintLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstdio>
#include <utility>

#include "text/Cp1250.h"
#include "text/Dialogs.h"

namespace app {

// Looks for the printing module's file folder by folder, loads it with QLibrary and gets a module
// pointer from its entry function. That pointer is kept for later requests only after its version
// matches; otherwise the reason goes into failure_. Reporting is separate: the caller passes the
// reason on to stderr and an error box.
QStringList DefaultPrintModuleFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    const QString installed = QStringLiteral(OMBRAVA_PRINT_MODULE_DIR);
    return {program, QDir::isAbsolutePath(installed) ? installed
                                                     : QDir::cleanPath(program + QStringLiteral("/../") + installed)};
}

PrintModuleLoader::PrintModuleLoader(QStringList folders) : folders_(std::move(folders)) {}

// Defined here, where QLibrary is a complete type, as unique_ptr needs. Destroying a QLibrary does
// not unload its library.
PrintModuleLoader::~PrintModuleLoader() = default;

const print::PrintModule* PrintModuleLoader::Module()
{
    if (module_)
        return module_;
    for (const QString& folder : folders_) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(print::kPrintModuleFile));
        // The first file found decides: if it fails to load, later folders are not tried.
        if (QFileInfo::exists(path))
            return module_ = Load(path);
    }
    failure_ = QStringLiteral("soubor %1 není v %2")
                   .arg(QString::fromLatin1(print::kPrintModuleFile), folders_.join(QStringLiteral(", ")));
    return nullptr;
}

const print::PrintModule* PrintModuleLoader::Load(const QString& path)
{
    library_ = std::make_unique<QLibrary>(path);
    if (!library_->load()) {
        failure_ = library_->errorString();
        return nullptr;
    }
    using Entry = const print::PrintModule* (*)();
    const auto entry =
        reinterpret_cast<Entry>(library_->resolve(print::kPrintModuleEntry));  // NOLINT(*-reinterpret-cast)
    const print::PrintModule* module = entry ? entry() : nullptr;
    // A missing entry symbol also ends here, as a null module.
    if (!module || module->version != print::kPrintModuleVersion) {
        failure_ = QStringLiteral("%1 není tiskový modul této verze programu").arg(path);
        library_->unload();
        return nullptr;
    }
    // Drops the reason left by an earlier failed attempt.
    failure_.clear();
    return module;
}

void ReportPrintingUnavailable(const QString& why)
{
    std::fprintf(stderr, "Ombrava: tisk není k dispozici: %s\n", why.toLocal8Bit().constData());
    ShowErrorBox(ToCp1250(
        QStringLiteral("Tisk není k dispozici: nelze načíst tiskový modul programu.\n%1").arg(why).toStdString()));
}

}  // namespace app
