// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdexcept>
#include <string>

// The one failure that ends a user action: a conversion that cannot be done
// (a bad number or date text) or a picture or text file that cannot be loaded
// into a control. The message is Windows-1250 text; the platform's guard shows
// it in the error box.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string message) : std::runtime_error(message), message_(std::move(message)) {}
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};
