// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A known world for one test, in one line:
//     std::optional<TestWorld> world_;
//     void init() { world_.emplace(); }
// or `const TestWorld world;` at the top of a test function. It resets every
// variable of the world to its start value and takes a snapshot of the
// installed services; on destruction (the next emplace, the end of the test
// object, or a failed check leaving the function) it closes the world's files
// and puts the services back. Message boxes go to its recorder. App tests add
// a table opener that records into `opened` (tests/app/TableStandIn.h), so no
// test opens a real window or program.

#include <string>
#include <vector>

#include "TestSupport.h"
#include "state/Deklar.h"
#include "text/Services.h"

class TestWorld {
public:
    TestWorld() { ResetDeklar(); }
    ~TestWorld() { ResetDeklar(); }
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    ScopedServices services;
    DialogRecorder dialogs;
    std::vector<std::string> opened;  // tables handed to a recording table opener
};
