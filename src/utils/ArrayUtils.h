#pragma once

#include <initializer_list>
#include <vector>

namespace utils {

// A list entry that is an object (possibly null) or a list of such entries, nested to any
// depth, as the screens hand their display objects to the transitions.
template <typename T>
class Nested {
public:
    Nested(T* item) : _item(item) {}
    Nested(std::nullptr_t) {}
    Nested(std::initializer_list<Nested> list) : _list(list), _isList(true) {}
    Nested(std::vector<Nested> list) : _list(std::move(list)), _isList(true) {}
    template <typename U>
    Nested(const std::vector<U*>& items) : _isList(true) {
        for (U* item : items)
            _list.emplace_back(static_cast<T*>(item));
    }

    bool isList() const { return _isList; }
    T* item() const { return _item; }
    const std::vector<Nested>& list() const { return _list; }

private:
    T* _item = nullptr;
    std::vector<Nested> _list;
    bool _isList = false;
};

class ArrayUtils {
public:
    // The entries in order, each list replaced by its own flattened entries; nulls stay.
    template <typename T>
    static std::vector<T*> flatten(const std::vector<Nested<T>>& input) {
        std::vector<T*> out;
        append(input, out);
        return out;
    }

private:
    template <typename T>
    static void append(const std::vector<Nested<T>>& input, std::vector<T*>& out) {
        for (const auto& entry : input) {
            if (entry.isList())
                append(entry.list(), out);
            else
                out.push_back(entry.item());
        }
    }
};

} // namespace utils
