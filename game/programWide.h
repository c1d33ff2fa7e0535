// One program-wide object of a class, built on first use and destroyed either at exit or
// earlier by release: objects holding GL or AL names must go before their context does.
#pragma once

#include <memory>

template <class T> class ProgramWide {
public:
    static T& instance()
    {
        std::unique_ptr<T>& object = slot();
        if (!object)
            object = std::make_unique<T>();
        return *object;
    }
    // A later instance() builds a new object.
    static void release() { slot().reset(); }
    static bool built() { return slot() != nullptr; }

private:
    static std::unique_ptr<T>& slot()
    {
        static std::unique_ptr<T> object;
        return object;
    }
};
