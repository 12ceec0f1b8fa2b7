#pragma once

#include "RuntimeError.h"

#include <vector>

// A list whose entries stand at positions 1 to UBound(); position 0 exists and holds a
// default value that nothing reads. Out-of-range positions raise Subscript out of range.
template <typename T> class OneBasedList {
public:
    OneBasedList()
        : m_items(1)
    {}
    explicit OneBasedList(int upperBound)
        : m_items(upperBound < 0 ? 1 : upperBound + 1)
    {}

    int UBound() const { return static_cast<int>(m_items.size()) - 1; }
    bool isEmpty() const { return UBound() == 0; }

    T& operator[](int position)
    {
        check(position);
        return m_items[position];
    }
    const T& operator[](int position) const
    {
        check(position);
        return m_items[position];
    }

    void append(T value) { m_items.push_back(std::move(value)); }

    // Iteration covers positions 1 to UBound().
    auto begin() { return m_items.begin() + 1; }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.cbegin() + 1; }
    auto end() const { return m_items.cend(); }

private:
    void check(int position) const
    {
        if (position < 0 || position > UBound())
            raiseError(ErrorCode::SubscriptOutOfRange);
    }

    std::vector<T> m_items;
};
