// SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The one shape of every seam of the program. A seam is an interface (or a
// struct of small function objects, or a plain function type); its owner
// keeps one Slot in an accessor of its own:
//
//     seam::Slot<CueOutput>& CueOutputSlot()
//     {
//         static seam::Slot<CueOutput> slot(&SilentCues);  // the first one in use
//         return slot;
//     }
//
// The slot hands out what is in use and is never empty: it starts with the
// object that its `first` function gives at the first use (the system's own
// where that is plain, else a null object that main's SystemSeams replaces
// with the real one at start). Only a guard changes it: Scoped puts an object
// of the caller's in for the guard's lifetime, Holding one of its own, and
// both put the previous one back when they end (also when a test check fails
// and leaves early). Guards nest; the inner one ends first.

#include <utility>

namespace seam {

template <class T>
class Scoped;

template <class T>
class Slot {
public:
    using First = T& (*)();
    constexpr explicit Slot(First first) : first_(first) {}
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    // What is in use: the innermost guard's object, else the first one.
    T& operator*()
    {
        if (current_ == nullptr)
            current_ = &first_();
        return *current_;
    }

private:
    friend class Scoped<T>;
    First first_;
    T* current_ = nullptr;
};

// Puts `replacement` (not owned) into `slot` for the lifetime of the guard.
template <class T>
class Scoped {
public:
    Scoped(Slot<T>& slot, T& replacement) : slot_(slot), saved_(std::exchange(slot.current_, &replacement)) {}
    ~Scoped() { slot_.current_ = saved_; }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

private:
    Slot<T>& slot_;
    T* saved_;
};

// A guard that owns what it installs: a `Double` (a T, or a class derived
// from it) made from `args`, in use for the guard's lifetime.
template <class T, class Double = T>
class Holding {
public:
    template <class... Args>
    explicit Holding(Slot<T>& slot, Args&&... args) : double_(std::forward<Args>(args)...), scoped_(slot, double_)
    {}

    Double& Held() { return double_; }
    const Double& Held() const { return double_; }

private:
    Double double_;
    Scoped<T> scoped_;
};

}  // namespace seam
