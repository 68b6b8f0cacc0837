// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Texts, number conversions, Windows-1250 and the error-box text.
#include <QStringDecoder>
#include <QtTest>

#include <climits>
#include <string>

#include "TestSupport.h"
#include "text/Conversions.h"
#include "text/Cp1250.h"
#include "text/Dialogs.h"
#include "text/Failure.h"
#include "text/ShortText.h"
#include "text/TextOps.h"

namespace {

// Table rows hold QByteArray while the functions under test take std::string. The size is passed
// explicitly, so a zero byte would not end the text.
std::string Str(const QByteArray& bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
// The way back, used on results so that QCOMPARE can print both byte strings when they differ.
QByteArray Bytes(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// Qt Test calls each slot with a "_data" partner once per row of the table that partner fills; the
// other slots run once. A new row is therefore a new case, with no change to the checking slot.
class TextTest : public QObject {
    Q_OBJECT

private slots:
    void shortTextCutsToCapacity();

    void posOf_data();
    void posOf();
    void deleteText_data();
    void deleteText();
    void keepFirst_data();
    void keepFirst();
    void insertText_data();
    void insertText();
    void setCharAt_data();
    void setCharAt();
    void quoteText_data();
    void quoteText();

    void intTextW_data();
    void intTextW();
    void realTextW_data();
    void realTextW();
    void textToInt_data();
    void textToInt();
    void textToIntStrict();

    void czechLettersRoundTrip();
    void cp1250TableMatchesSystemCodec();
    void cp1250ReplacesWhatItLacks_data();
    void cp1250ReplacesWhatItLacks();

    void errorBoxText_data();
    void errorBoxText();
    void dialogsGoThroughTheSeam();
};

void TextTest::shortTextCutsToCapacity()
{
    ShortText<18> text = "abcdefghijklmnopqrstuvw";  // 23 characters
    QCOMPARE(text.Str(), std::string("abcdefghijklmnopqr"));
    // A full text takes nothing more: appending drops the surplus silently and neither fails nor
    // pushes out the start.
    text += "xyz";
    QCOMPARE(text.Str(), std::string("abcdefghijklmnopqr"));

    ShortText<5> small = "abc";
    // Three characters are held and two places are left, so only "de" of "defg" goes in.
    small += "defg";
    QCOMPARE(small.Str(), std::string("abcde"));
    // Assignment replaces the whole text; the length follows the content (2), not the capacity
    // (5).
    small = std::string_view("12");
    QCOMPARE(small.Length(), std::size_t{2});
    // Once converted to std::string, the text is no longer bound by the capacity.
    const std::string joined = std::string(small) + "!";
    QCOMPARE(joined, std::string("12!"));
}

void TextTest::posOf_data()
{
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("expected");
    // Positions count from 1 and the first match wins: "b" stands at 2 and 4 in "abcb", and 2 is
    // returned. That leaves 0 free to mean "not found".
    QTest::newRow("first of two") << QByteArray("b") << QByteArray("abcb") << 2;
    QTest::newRow("at start") << QByteArray("ab") << QByteArray("abab") << 1;
    QTest::newRow("at end") << QByteArray("bc") << QByteArray("abc") << 2;
    QTest::newRow("absent") << QByteArray("x") << QByteArray("abc") << 0;
    QTest::newRow("longer than text") << QByteArray("abcd") << QByteArray("abc") << 0;
    // std::string::find would report an empty pattern at index 0, which counted from 1 would be a
    // match at 1; here it has to be 0.
    QTest::newRow("empty pattern") << QByteArray() << QByteArray("abc") << 0;
    QTest::newRow("empty text") << QByteArray("a") << QByteArray() << 0;
    QTest::newRow("case-sensitive") << QByteArray("A") << QByteArray("abA") << 3;
}

void TextTest::posOf()
{
    QFETCH(QByteArray, pattern);
    QFETCH(QByteArray, text);
    QFETCH(int, expected);
    QCOMPARE(PosOf(Str(pattern), Str(text)), expected);
}

void TextTest::deleteText_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("n");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("middle") << 2 << 3 << QByteArray("aef");
    QTest::newRow("whole") << 1 << 6 << QByteArray("");
    // Only characters 5 and 6 exist from there on, so these two go and "abcd" stays.
    QTest::newRow("count beyond end is cut") << 5 << 100 << QByteArray("abcd");
    QTest::newRow("last character") << 6 << 1 << QByteArray("abcde");
    // A start outside the text deletes nothing at all. The range is not trimmed to the part that
    // overlaps: 0 with a count of 3 would otherwise take "ab".
    QTest::newRow("p zero") << 0 << 3 << QByteArray("abcdef");
    QTest::newRow("p negative") << -2 << 3 << QByteArray("abcdef");
    QTest::newRow("p past end") << 7 << 1 << QByteArray("abcdef");
    QTest::newRow("n zero") << 2 << 0 << QByteArray("abcdef");
    QTest::newRow("n negative") << 2 << -1 << QByteArray("abcdef");
    // Adding this count to the start would overflow an int, so the count must be compared with
    // what is left of the text; everything after "a" goes.
    QTest::newRow("huge count") << 2 << INT_MAX << QByteArray("a");
}

void TextTest::deleteText()
{
    QFETCH(int, p);
    QFETCH(int, n);
    QFETCH(QByteArray, expected);
    std::string text = "abcdef";
    DeleteText(text, p, n);
    QCOMPARE(Bytes(text), expected);
}

void TextTest::keepFirst_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("cut") << 3 << QByteArray("abc");
    QTest::newRow("exact length") << 6 << QByteArray("abcdef");
    QTest::newRow("longer than text") << 10 << QByteArray("abcdef");
    QTest::newRow("zero empties") << 0 << QByteArray("");
    // A negative count is not treated as 0: zero empties the text, a negative one leaves it whole.
    QTest::newRow("negative keeps") << -1 << QByteArray("abcdef");
}

void TextTest::keepFirst()
{
    QFETCH(int, n);
    QFETCH(QByteArray, expected);
    std::string text = "abcdef";
    KeepFirst(text, n);
    QCOMPARE(Bytes(text), expected);
}

void TextTest::insertText_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("before first") << 1 << QByteArray("XYabc");
    // Unlike DeleteText, which ignores a start outside the text, insertion moves it to the nearer
    // end, so the inserted text is never lost.
    QTest::newRow("p below 1 counts as 1") << -5 << QByteArray("XYabc");
    QTest::newRow("middle") << 2 << QByteArray("aXYbc");
    // Length plus one, here 4, is the last exact position; anything larger gives the same result.
    QTest::newRow("right after end") << 4 << QByteArray("abcXY");
    QTest::newRow("far beyond end appends") << 100 << QByteArray("abcXY");
}

void TextTest::insertText()
{
    QFETCH(int, p);
    QFETCH(QByteArray, expected);
    std::string text = "abc";
    InsertText("XY", text, p);
    QCOMPARE(Bytes(text), expected);
}

void TextTest::setCharAt_data()
{
    QTest::addColumn<int>("p");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("first") << 1 << QByteArray("Xbc");
    QTest::newRow("last") << 3 << QByteArray("abX");
    // A position outside 1 to 3 changes nothing, and the text does not grow to reach it.
    QTest::newRow("zero") << 0 << QByteArray("abc");
    QTest::newRow("past end") << 4 << QByteArray("abc");
}

void TextTest::setCharAt()
{
    QFETCH(int, p);
    QFETCH(QByteArray, expected);
    std::string text = "abc";
    SetCharAt(text, p, 'X');
    QCOMPARE(Bytes(text), expected);
}

// clang-format off
void TextTest::quoteText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("quote");
    const QByteArray forty = QByteArray("0123456789").repeated(4);
    QTest::newRow("short") << QByteArray("7.5") << QByteArray("7.5");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("40 characters whole") << forty << forty;
    // The ellipsis is a single Windows-1250 byte added after the 40 kept ones, so a cut quote is
    // 41 bytes long.
    QTest::newRow("41 cut with an ellipsis") << forty + "x" << forty + "\x85";
    // The limit counts bytes of the one-byte encoding. In UTF-8 each of these letters would take
    // two bytes, and a cut by bytes would keep only 20.
    QTest::newRow("Windows-1250 letters count one each") << QByteArray("\x9e").repeated(41)
                                                         << QByteArray("\x9e").repeated(40) + "\x85";
    // Each control character becomes one space of its own, 0x7f included: the final three give
    // three spaces, so runs are not folded and the length stays 12.
    QTest::newRow("line ends and tabs become spaces") << QByteArray("1.1.\n8.01\r\t\x7f") << QByteArray("1.1. 8.01   ");
    QTest::newRow("100 KB") << QByteArray(100 * 1024, 'x') << QByteArray(40, 'x') + "\x85";
}
// clang-format on

void TextTest::quoteText()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, quote);
    QCOMPARE(Bytes(QuoteText(Str(text))), quote);
}

void TextTest::intTextW_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("9 w2") << 9 << 2 << QByteArray(" 9");
    QTest::newRow("23 w2") << 23 << 2 << QByteArray("23");
    QTest::newRow("123 w2 never cut") << 123 << 2 << QByteArray("123");
    QTest::newRow("-5 w3") << -5 << 3 << QByteArray(" -5");
    QTest::newRow("0 w0") << 0 << 0 << QByteArray("0");
    // A negative width means no padding; it does not align to the left.
    QTest::newRow("negative width") << 7 << -4 << QByteArray("7");
    // The magnitude of INT_MIN does not fit an int, so a conversion that simply negated the value
    // would overflow here.
    QTest::newRow("min w0") << INT_MIN << 0 << QByteArray("-2147483648");
    QTest::newRow("max w12") << INT_MAX << 12 << QByteArray("  2147483647");
    // 254 spaces and the digit make exactly 255 characters, however much more was asked for.
    QTest::newRow("width capped at 255") << 7 << 1000 << QByteArray(254, ' ').append('7');
}

void TextTest::intTextW()
{
    QFETCH(int, value);
    QFETCH(int, width);
    QFETCH(QByteArray, expected);
    QCOMPARE(Bytes(IntTextW(value, width)), expected);
    // The same row also checks the form without a width: with the padding trimmed off, the
    // expected text must be what IntText gives.
    QCOMPARE(Bytes(IntText(value)), expected.trimmed());
}

void TextTest::realTextW_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QByteArray>("expected");
    // Halves (exact in binary) go away from zero.
    QTest::newRow("54.5") << 54.5 << 2 << 0 << QByteArray("55");
    // Rounding halves to the even neighbour would give 60 here, so this row tells the two rules
    // apart.
    QTest::newRow("60.5") << 60.5 << 2 << 0 << QByteArray("61");
    QTest::newRow("0.5") << 0.5 << 2 << 0 << QByteArray(" 1");
    // Away from zero also holds below it: rounding upwards would give -60.
    QTest::newRow("-60.5") << -60.5 << 2 << 0 << QByteArray("-61");
    QTest::newRow("0.125 to 2") << 0.125 << 0 << 2 << QByteArray("0.13");
    QTest::newRow("-1.25 to 1") << -1.25 << 0 << 1 << QByteArray("-1.3");
    QTest::newRow("54.4") << 54.4 << 2 << 0 << QByteArray("54");
    QTest::newRow("8 w2") << 8.0 << 2 << 0 << QByteArray(" 8");
    QTest::newRow("0.4 w2") << 0.4 << 2 << 0 << QByteArray(" 0");
    QTest::newRow("0 w0") << 0.0 << 0 << 0 << QByteArray("0");
    // The carry adds a digit, and the result is wider than the asked 2; as with whole numbers, the
    // width pads but never cuts.
    QTest::newRow("carry 99.5") << 99.5 << 2 << 0 << QByteArray("100");
    // The carry runs through the decimal point into the whole part, and the one decimal is still
    // written.
    QTest::newRow("carry 9.96 to 1") << 9.96 << 0 << 1 << QByteArray("10.0");
    // 2.675 is 2.67499999999999982... in binary: the expansion decides.
    QTest::newRow("2.675 to 2") << 2.675 << 0 << 2 << QByteArray("2.67");
    // A value that rounds to zero keeps all its decimals; five characters in a width of 6 leave
    // one space in front.
    QTest::newRow("small to 3") << 0.0004 << 6 << 3 << QByteArray(" 0.000");
    // The double nearest to 0.0005 lies slightly above it, so it rounds up, the opposite of 2.675.
    QTest::newRow("0.0005 to 3") << 0.0005 << 0 << 3 << QByteArray("0.001");
    QTest::newRow("pi w8 d3") << 3.14159 << 8 << 3 << QByteArray("   3.142");
    // Only 18 significant digits; the rest are zeros.
    QTest::newRow("beyond 18 digits") << 123456789012345678901.0 << 0 << 0 << QByteArray("123456789012345684000");
}

void TextTest::realTextW()
{
    QFETCH(double, x);
    QFETCH(int, width);
    QFETCH(int, decimals);
    QFETCH(QByteArray, expected);
    QCOMPARE(Bytes(RealTextW(x, width, decimals)), expected);
}

void TextTest::textToInt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("errorPos");
    // An error position of 0 means the whole text was read. Otherwise it is the place, counted
    // from 1, of the first character that could not be used, and the value is what was read before
    // it.
    QTest::newRow("7") << QByteArray("7") << 7 << 0;
    QTest::newRow("07") << QByteArray("07") << 7 << 0;
    QTest::newRow("space 7") << QByteArray(" 7") << 7 << 0;
    QTest::newRow("7.59") << QByteArray("7.59") << 7 << 2;
    // With nothing to read, the error stands one past the end: 1 for an empty text, 3 for two
    // spaces.
    QTest::newRow("empty") << QByteArray("") << 0 << 1;
    // Spaces are skipped in front only; one after the digits is an error.
    QTest::newRow("7 space") << QByteArray("7 ") << 7 << 2;
    // The sign is applied only when the whole text is read, so a failure after "-7" leaves 7, not
    // -7.
    QTest::newRow("-7x unsigned") << QByteArray("-7x") << 7 << 3;
    QTest::newRow("$1F") << QByteArray("$1F") << 31 << 0;
    QTest::newRow("$1f") << QByteArray("$1f") << 31 << 0;
    QTest::newRow("$1G") << QByteArray("$1G") << 1 << 3;
    QTest::newRow("+5") << QByteArray("+5") << 5 << 0;
    QTest::newRow("-5") << QByteArray("-5") << -5 << 0;
    QTest::newRow("only spaces") << QByteArray("  ") << 0 << 3;
    QTest::newRow("only minus") << QByteArray("-") << 0 << 2;
    QTest::newRow("only dollar") << QByteArray("$") << 0 << 2;
    QTest::newRow("two signs") << QByteArray("+-5") << 0 << 2;
    QTest::newRow("space after sign") << QByteArray("- 5") << 0 << 2;
    QTest::newRow("letter first") << QByteArray("x1") << 0 << 1;
    QTest::newRow("hex digit without $") << QByteArray("1F") << 1 << 2;
    QTest::newRow("max") << QByteArray("2147483647") << INT_MAX << 0;
    // The limit depends on the sign: 2147483648 is accepted after a minus and refused without one,
    // in the next row.
    QTest::newRow("min") << QByteArray("-2147483648") << INT_MIN << 0;
    // The digit that would overflow is the error. Nine digits give 214748364, and the tenth, at
    // position 10, no longer fits.
    QTest::newRow("above max") << QByteArray("2147483648") << 214748364 << 10;
    QTest::newRow("below min") << QByteArray("-2147483649") << 214748364 << 11;
    // The tenth nine would already pass the limit, so reading stops with nine of them.
    QTest::newRow("many digits") << QByteArray("99999999999999999999") << 999999999 << 10;
    QTest::newRow("leading zeros") << QByteArray("0000000000000000012") << 12 << 0;
    QTest::newRow("hex max") << QByteArray("$7FFFFFFF") << INT_MAX << 0;
    // Hexadecimal does not wrap round to negative numbers: seven digits give 0x8000000, and the
    // eighth, at position 9 counting the "$", is refused.
    QTest::newRow("hex above max") << QByteArray("$80000000") << 0x8000000 << 9;
}

void TextTest::textToInt()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    QFETCH(int, errorPos);
    // Starts at a value no row expects, so a call that left the position unset on success would be
    // noticed.
    std::int32_t pos = -1;
    QCOMPARE(TextToInt(Str(text), pos), value);
    QCOMPARE(pos, errorPos);
}

void TextTest::textToIntStrict()
{
    QCOMPARE(TextToIntStrict(" -42"), -42);
    // One text for each way to fail: a letter among digits, nothing at all, a number too large, a
    // trailing space. The leading space above is accepted.
    for (const char* bad : {"20a4", "", "2147483648", "7 "}) {
        try {
            TextToIntStrict(bad);
            QFAIL(qPrintable(QStringLiteral("no failure for '%1'").arg(QLatin1String(bad))));
        } catch (const ConversionError& e) {
            // The text is quoted exactly as it was given, the trailing space of "7 " included.
            QCOMPARE(e.Message(), "'" + std::string(bad) + "' is not a valid integer value");
        }
    }
}

void TextTest::czechLettersRoundTrip()
{
    const std::string utf8 = "áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";
    const std::string cp = ToCp1250(utf8);
    // The bytes are checked against fixed values because a round trip alone would also pass if
    // both directions shared the same mistake.
    QCOMPARE(Bytes(cp), QByteArray::fromHex("e1e8efe9ecedf2f3f89a9dfaf9fd9ec1c8cfc9cccdd2d3d88a8ddad9dd8e"));
    QCOMPARE(ToUtf8(cp), utf8);
    // clang-format off
    QCOMPARE(Bytes("Nádech"_cp), QByteArray("N\xe1" "dech"));
    // clang-format on
    QCOMPARE(ToUtf8("plain ASCII\r\n"), std::string("plain ASCII\r\n"));
}

void TextTest::cp1250TableMatchesSystemCodec()
{
    QStringDecoder decoder("windows-1250");
    if (!decoder.isValid())
        QSKIP("this Qt has no windows-1250 codec to compare with");
    // These five bytes have no character in Windows-1250. They must give U+FFFD and are not
    // compared with Qt, as codecs may treat them differently.
    const std::string undefinedBytes = "\x81\x83\x88\x90\x98";
    std::string defined;
    for (int b = 0x80; b <= 0xFF; ++b) {
        const char byte = static_cast<char>(b);
        const QString ours = QString::fromStdString(ToUtf8(std::string(1, byte)));
        if (undefinedBytes.find(byte) != std::string::npos) {
            QCOMPARE(ours, QString(QChar(0xFFFD)));
            // Left out of the return trip below: U+FFFD converts back to "?", not to the byte it
            // came from.
            continue;
        }
        QCOMPARE(ours, QString(decoder(QByteArray(1, byte))));
        defined.push_back(byte);
    }
    // 128 bytes from 0x80 to 0xFF less the 5 undefined ones; a smaller number would mean the loop
    // skipped some.
    QCOMPARE(defined.size(), std::size_t{123});
    // Getting every byte back also shows that no two of them share a character.
    QCOMPARE(Bytes(ToCp1250(ToUtf8(defined))), Bytes(defined));
}

void TextTest::cp1250ReplacesWhatItLacks_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("euro and friends") << QByteArray("€ä ł") << QByteArray("\x80\xe4 \xb3");
    // A well-formed character gives one "?" however many bytes it takes: these three have 2, 3 and
    // 4.
    QTest::newRow("absent letters") << QByteArray("ñ✓😀x") << QByteArray("???x");
    QTest::newRow("lone lead byte") << QByteArray("a\xc3") << QByteArray("a?");
    // Only the lead byte is replaced. The "(" after it is no continuation byte and must not be
    // swallowed with it.
    QTest::newRow("bad continuation") << QByteArray("\xc3(") << QByteArray("?(");
    // Malformed input gives one "?" for each byte. Decoded loosely, this pair would come out as
    // "/".
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << QByteArray("??");
    // U+D800 written as three bytes is not valid UTF-8, so it counts as three bad bytes and not as
    // one missing character.
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QByteArray("???");
    QTest::newRow("stray continuation") << QByteArray("\x80z") << QByteArray("?z");
    // This one is valid UTF-8 for U+FFFD, hence a single "?" for its three bytes.
    QTest::newRow("replacement character") << QByteArray("\xef\xbf\xbd") << QByteArray("?");
}

void TextTest::cp1250ReplacesWhatItLacks()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, expected);
    QCOMPARE(Bytes(ToCp1250(Str(utf8))), expected);
}

void TextTest::errorBoxText_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("expected");
    // A full stop is added when the last byte sorts after "." (0x2E). Letters do; the quote
    // (0x27), the hyphen (0x2D), "!" and the space do not, and "." itself is not doubled.
    QTest::newRow("letter") << QByteArray("'x' is not a valid date") << QByteArray("'x' is not a valid date.");
    QTest::newRow("quote sorts before") << QByteArray("'x'") << QByteArray("'x'");
    QTest::newRow("slash sorts after") << QByteArray("a/") << QByteArray("a/.");
    // The last byte is 0x9E, negative where char is signed; it must be compared as unsigned to
    // sort after the full stop.
    QTest::newRow("Czech letter") << Bytes("Soubor nenalezen ž"_cp) << Bytes("Soubor nenalezen ž."_cp);
    QTest::newRow("full stop") << QByteArray("Done.") << QByteArray("Done.");
    QTest::newRow("exclamation") << QByteArray("Stop!") << QByteArray("Stop!");
    QTest::newRow("hyphen") << QByteArray("a-") << QByteArray("a-");
    QTest::newRow("space") << QByteArray("a ") << QByteArray("a ");
    // There is no last character to look at, and no lone full stop may appear.
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TextTest::errorBoxText()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, expected);
    QCOMPARE(Bytes(ErrorBoxText(Str(message))), expected);
}

void TextTest::dialogsGoThroughTheSeam()
{
    ShowMessage("dropped");  // the silent boxes in use: nothing happens
    ShowErrorBox("dropped");
    QCOMPARE(Dialogs(), &SilentDialogs());
    {
        // Constructing the recorder installs it and leaving the block puts the silent boxes back,
        // so the block's end matters to the last check.
        DialogRecorder recorder;
        QCOMPARE(Dialogs(), static_cast<DialogSeam*>(&recorder));
        ShowMessage("Datum nenalezen !"_cp);
        ShowErrorBox("'1.3.' is not a valid date");
        // A message arrives unchanged, while the error below has gained its full stop on the way,
        // as ErrorBoxText adds it.
        QCOMPARE(recorder.messages, std::vector<std::string>{"Datum nenalezen !"});
        QCOMPARE(recorder.errors, std::vector<std::string>{"'1.3.' is not a valid date."});
    }
    QCOMPARE(Dialogs(), &SilentDialogs());
}

// Runs with a QCoreApplication only, so no display is needed.
QTEST_GUILESS_MAIN(TextTest)
#include "test_text.moc"
