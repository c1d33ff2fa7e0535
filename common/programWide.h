// One program-wide object of a class, built on first use and destroyed either at exit or
// earlier by release: objects holding GL or AL names must go before their context does.
#pragma once

#include <memory>

template <class T> class ProgramWide {
public:
    static T& instance()
    {
        if (!m_object) {
            auto made = std::make_unique<T>();
            // The owner is first reached only now, after T's construction made its context (the
            // audio context's guard is a static built on first need), so at exit the object goes
            // first and its context after it.
            std::unique_ptr<T>& owner = holder();
            owner = std::move(made);
            m_object = owner.get();
        }
        return *m_object;
    }
    // A later instance() builds a new object.
    static void release()
    {
        if (m_object) {
            m_object = nullptr;
            holder().reset();
        }
    }
    static bool built() { return m_object != nullptr; }

private:
    static std::unique_ptr<T>& holder()
    {
        static std::unique_ptr<T> owner;
        return owner;
    }
    static inline T* m_object = nullptr;
};
