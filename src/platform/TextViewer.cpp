// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/TextViewer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

#include "platform/QtText.h"
#include "text/Cp1250.h"
#include "text/FileSystem.h"
#include "text/TextFile.h"

namespace platform {

namespace {

// Builds a top-level window around a read-only plain-text view, fills it with a file's text and
// shows it over the active window. The text goes from raw bytes through line-end conversion to
// decoding. The window is then sized from the font's metrics and only afterwards placed, since
// centring needs the final size. Nothing is kept between calls: each one opens a window of its
// own.
constexpr int kColumns = 46;  // a minute row is at most 43 characters
constexpr int kRows = 32;

}  // namespace

QWidget* ShowTextViewer(const std::string& fileName)
{
    // With no active window the parent is null: the new window stands alone and the centring below
    // is skipped. With one, the parent's destruction takes this window along.
    auto* window = new QWidget(QApplication::activeWindow(), Qt::Window);
    window->setObjectName(QStringLiteral("textViewer"));
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringFromCp1250(fileName));

    auto* view = new QPlainTextEdit(window);
    view->setObjectName(QStringLiteral("textViewerText"));
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Memo1's font: "Fixedsys" (a substitute face, see RegisterFontSubstitutes), bold, 13 px.
    QFont font(QStringLiteral("Fixedsys"));
    font.setPixelSize(13);
    font.setBold(true);
    view->setFont(font);

    std::string stored;
    ReadRegularFile(NativePath(fileName), stored);  // a FIFO or a device is never waited on
    QByteArray bytes = QByteArray::fromStdString(stored);
    bytes.replace("\r\n", "\n");
    // A newline after the last line would show as one more, empty line: "a\r\nb\r\n" becomes
    // "a\nb", two lines.
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    view->setPlainText(QStringFromCp1250(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))));

    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(close, &QShortcut::activated, window, &QWidget::close);

    const QFontMetrics metrics(font);
    const int frame = 2 * view->frameWidth() + 2 * static_cast<int>(view->document()->documentMargin());
    const int scrollBar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize size(metrics.horizontalAdvance(QString(kColumns, QLatin1Char('0'))) + frame + scrollBar,
               metrics.lineSpacing() * kRows + frame + scrollBar);
    // At most nine tenths of the free screen: 1000 free pixels of height allow 900.
    if (const QScreen* screen = window->screen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    window->resize(size);
    // Over the window it belongs to, inside the screen.
    if (const QWidget* parent = window->parentWidget()) {
        QRect area(QPoint(), size);
        area.moveCenter(parent->frameGeometry().center());
        if (const QScreen* screen = parent->screen()) {
            const QRect free = screen->availableGeometry();
            // std::clamp needs a lower bound no greater than the upper one. std::max keeps that
            // true for a window wider than the free area, which then starts at the area's left
            // edge.
            area.moveLeft(std::clamp(area.left(), free.left(), std::max(free.left(), free.right() - area.width())));
            area.moveTop(std::clamp(area.top(), free.top(), std::max(free.top(), free.bottom() - area.height())));
        }
        window->move(area.topLeft());
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace platform
