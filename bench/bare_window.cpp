// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of bench/startup.sh: a bare Qt Widgets window of the main
// window's size and style that closes right after its first paint, as the
// program does with OMBRAVA_QUIT_AFTER_START=1 (the same watch).
#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

#include "platform/FirstPaint.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Ombrava"));
    window.setFixedSize(451, 398);
    platform::CloseAfterFirstPaint(window);
    window.show();
    return QApplication::exec();
}
