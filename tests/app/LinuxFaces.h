// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Text set in the faces, and measured with the hinting, of the Linux build's
// offscreen run, for tests that compare pixel widths with references written
// there (tests/app/window_layout.txt). On Linux the offscreen platform asks
// fontconfig: a family the system lacks ("MS Serif", "Fixedsys") gets
// fontconfig's closest face, hinted slightly (vertically only). On Windows
// it uses Qt's FreeType font database, which falls back to a face of its own
// for such a family and hints fully unless a font asks otherwise. While a
// LinuxFaces lives, the families take the faces fontconfig gave them when the
// build was configured (OMBRAVA_LINUX_FACES: "family=face|..."), and every
// widget's font asks for the vertical hinting from the moment it is set. On
// Linux it changes nothing. Made before the first text is measured: Qt keeps
// the faces it has loaded.

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QObject>
#include <QStringList>
#include <QWidget>

#include "SystemParts.h"

class LinuxFaces : public QObject {
public:
    LinuxFaces()
    {
        if (!test_support::OffscreenFontsDifferFromLinux())
            return;
        for (const QString& pair : Pairs()) {
            const QStringList parts = pair.split(QLatin1Char('='));
            if (parts.size() == 2)
                QFont::insertSubstitution(parts[0], parts[1]);
        }
        QApplication::instance()->installEventFilter(this);
        saved_ = QApplication::font();
        QApplication::setFont(Vertical(saved_));
        for (QWidget* w : QApplication::allWidgets())
            Hint(w);
    }
    ~LinuxFaces() override
    {
        if (!test_support::OffscreenFontsDifferFromLinux())
            return;
        QApplication::instance()->removeEventFilter(this);
        QApplication::setFont(saved_);
        for (const QString& pair : Pairs())
            QFont::removeSubstitutions(pair.section(QLatin1Char('='), 0, 0));
    }
    LinuxFaces(const LinuxFaces&) = delete;
    LinuxFaces& operator=(const LinuxFaces&) = delete;

    // The families and their faces, "family=face" each; empty on Linux.
    static QStringList Pairs()
    {
#ifdef OMBRAVA_LINUX_FACES
        return QStringLiteral(OMBRAVA_LINUX_FACES).split(QLatin1Char('|'), Qt::SkipEmptyParts);
#else
        return {};
#endif
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange && watched->isWidgetType())
            Hint(static_cast<QWidget*>(watched));
        else if (event->type() == QEvent::ApplicationFontChange && watched == QApplication::instance() &&
                 QApplication::font().hintingPreference() != QFont::PreferVerticalHinting)
            QApplication::setFont(Vertical(QApplication::font()));
        return false;
    }

private:
    static QFont Vertical(QFont font)
    {
        font.setHintingPreference(QFont::PreferVerticalHinting);
        return font;
    }
    static void Hint(QWidget* w)
    {
        if (w->font().hintingPreference() != QFont::PreferVerticalHinting)
            w->setFont(Vertical(w->font()));
    }

    QFont saved_;
};
