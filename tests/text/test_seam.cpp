// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The one shape of the seams (text/Seam.h): a slot that is never empty and
// makes its first object at its first use only, guards that nest and put
// back what was there, also when the code around them leaves early.

#include <QtTest>

#include <string>
#include <vector>

#include "text/Seam.h"

namespace {

class Greeter {
public:
    virtual ~Greeter() = default;
    virtual std::string Greet() = 0;
};

class Saying : public Greeter {
public:
    explicit Saying(std::string words) : words_(std::move(words)) {}
    std::string Greet() override { return words_; }

private:
    std::string words_;
};

// How often the first greeter was made; the slot of the tests below.
int& FirstMade()
{
    static int made = 0;
    return made;
}

Greeter& FirstGreeter()
{
    ++FirstMade();
    static Saying first("first");
    return first;
}

seam::Slot<Greeter>& Greeters()
{
    static seam::Slot<Greeter> slot(&FirstGreeter);
    return slot;
}

std::string Greeting() { return (*Greeters()).Greet(); }

// Installs `greeter` and leaves while it is in use, as a failed check does.
bool GreetWithin(Greeter& greeter, bool leaveEarly, std::vector<std::string>& heard)
{
    const seam::Scoped<Greeter> installed(Greeters(), greeter);
    heard.push_back(Greeting());
    if (leaveEarly)
        return false;
    heard.push_back(Greeting());
    return true;
}

int Twice(int x) { return 2 * x; }
int Thrice(int x) { return 3 * x; }
int (&FirstCall())(int) { return Twice; }

}  // namespace

class TestSeam : public QObject {
    Q_OBJECT

private slots:
    // Installing a double does not make the first object; the first use
    // without a double does, once.
    void firstIsMadeAtItsFirstUseOnly()
    {
        QCOMPARE(FirstMade(), 0);
        {
            Saying test("test");
            const seam::Scoped<Greeter> installed(Greeters(), test);
            QCOMPARE(Greeting(), std::string("test"));
        }
        QCOMPARE(FirstMade(), 0);
        QCOMPARE(Greeting(), std::string("first"));
        QCOMPARE(Greeting(), std::string("first"));
        QCOMPARE(FirstMade(), 1);
    }

    void guardsNestAndPutBackWhatWasThere_data()
    {
        QTest::addColumn<bool>("leaveEarly");
        QTest::newRow("to the end") << false;
        QTest::newRow("leaving early") << true;
    }
    void guardsNestAndPutBackWhatWasThere()
    {
        QFETCH(bool, leaveEarly);
        Saying outer("outer");
        Saying inner("inner");
        std::vector<std::string> heard;
        {
            const seam::Scoped<Greeter> installed(Greeters(), outer);
            QCOMPARE(GreetWithin(inner, leaveEarly, heard), !leaveEarly);
            heard.push_back(Greeting());
        }
        heard.push_back(Greeting());
        const std::vector<std::string> expected = leaveEarly
                                                      ? std::vector<std::string>{"inner", "outer", "first"}
                                                      : std::vector<std::string>{"inner", "inner", "outer", "first"};
        QCOMPARE(heard, expected);
    }

    // Holding makes its own double from the arguments and keeps it for as
    // long as it is installed.
    void holdingOwnsWhatItInstalls()
    {
        {
            seam::Holding<Greeter, Saying> held(Greeters(), "held");
            QCOMPARE(&*Greeters(), static_cast<Greeter*>(&held.Held()));
            QCOMPARE(Greeting(), std::string("held"));
        }
        QCOMPARE(Greeting(), std::string("first"));
    }

    // A slot of a plain function type (the almanac's rename) works the same.
    void aFunctionInASlot()
    {
        seam::Slot<int(int)> calls(&FirstCall);
        QCOMPARE((*calls)(5), 10);
        {
            const seam::Scoped<int(int)> installed(calls, Thrice);
            QCOMPARE((*calls)(5), 15);
        }
        QCOMPARE((*calls)(5), 10);
    }
};

QTEST_GUILESS_MAIN(TestSeam)
#include "test_seam.moc"
