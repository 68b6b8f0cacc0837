// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of bench/startup.sh: a bare Qt Widgets window of the main
// window's size and style that closes as soon as the event loop runs after
// its first show, as the program does with OMBRAVA_QUIT_AFTER_START=1.
#include <QApplication>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Ombrava"));
    window.setFixedSize(451, 398);
    window.show();
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    return QApplication::exec();
}
