// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures read by their named format: the program's digits (BMP) and its
// icon (PNG), and no image plugin loaded on the way. This test program reads
// no picture any other way, so a plugin in its memory came from these reads.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include "TestSupport.h"
#include "platform/ImageFile.h"

using platform::RawArgbImage;
using platform::ReadImageAs;

namespace {

const QDir kData(QStringLiteral(OMBRAVA_DATA_DIR));
const QString kIcon16 = QStringLiteral(OMBRAVA_DATA_DIR "/../packaging/icons/cz.ombrava.Ombrava-16.png");

// The image plugins this process has loaded, from its memory map.
QStringList LoadedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no /proc/self/maps)")};
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/"))
            plugins << QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
    plugins.removeDuplicates();
    return plugins;
}

}  // namespace

class TestImageFile : public QObject {
    Q_OBJECT

private slots:
    void readsTheNamedFormatOnly()
    {
        const QImage digit = ReadImageAs(kData.filePath(QStringLiteral("0.bmp")), "BMP");
        QVERIFY(!digit.isNull());
        QCOMPARE(digit.size(), QSize(17, 27));

        const QImage icon = ReadImageAs(kIcon16, "PNG");
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.size(), QSize(16, 16));
        QVERIFY(icon.hasAlphaChannel());

        // Another format is not guessed from the content.
        QVERIFY(ReadImageAs(kIcon16, "BMP").isNull());
        QVERIFY(ReadImageAs(kData.filePath(QStringLiteral("0.bmp")), "PNG").isNull());
        // Nor is a missing file or one that is no picture read.
        QVERIFY(ReadImageAs(kData.filePath(QStringLiteral("none.bmp")), "BMP").isNull());
        QVERIFY(ReadImageAs(kData.filePath(QStringLiteral("s.dat")), "BMP").isNull());

        QCOMPARE(LoadedImagePlugins(), QStringList());
    }

    // The window icon's pixels as the build writes them from each picture
    // and as the program takes them: the same picture, nothing decoded.
    void iconPixelsMadeAtBuildTimeAreThePicture()
    {
        ScratchDir scratch;
        const QString raw = scratch.file(QStringLiteral("icon-16.argb"));
        QProcess tool;
        tool.start(QStringLiteral(OMBRAVA_TOOLS_DIR "/ombrava-rawicon" OMBRAVA_EXE_SUFFIX), {kIcon16, raw});
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode(), 0);
        const QByteArray pixels = ReadBytes(raw);
        QCOMPARE(pixels.size(), 16 * 16 * 4);

        const QImage picture = RawArgbImage(pixels, 16);
        QCOMPARE(picture.size(), QSize(16, 16));
        QCOMPARE(picture.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(picture, ReadImageAs(kIcon16, "PNG").convertToFormat(QImage::Format_ARGB32_Premultiplied));

        // Bytes of another size or no size at all give no picture.
        QVERIFY(RawArgbImage(pixels, 15).isNull());
        QVERIFY(RawArgbImage(pixels.left(pixels.size() - 1), 16).isNull());
        QVERIFY(RawArgbImage({}, 0).isNull());
    }
};

QTEST_MAIN(TestImageFile)
#include "test_image_file.moc"
