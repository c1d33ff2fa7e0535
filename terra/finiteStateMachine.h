// State machines of the player and the state-driven monsters: one state object per state id,
// owned by the owner, and the single "change state" operation every owner goes through.
#pragma once

#include <cstddef>
#include <vector>

namespace terra {

// One state of an owner of class T; every hook is empty here.
template <class T> class FiniteStateMachine {
public:
    FiniteStateMachine() = default;
    FiniteStateMachine(const FiniteStateMachine&) = delete;
    FiniteStateMachine& operator=(const FiniteStateMachine&) = delete;
    virtual ~FiniteStateMachine() = default;

    virtual void reset(T&) {}
    virtual void enter(T&) {}
    // Kept for the slot order; nothing calls it.
    virtual void signal() {}
    virtual void step(T&, float) {}
    virtual void postStep(T&, float) {}
    virtual void draw(T&, float, float) {}
};

// The owner side: states by id, the current one and its id (-1 before the first change).
template <class T> class FiniteStateMachineUser {
public:
    FiniteStateMachineUser() = default;
    FiniteStateMachineUser(const FiniteStateMachineUser&) = delete;
    FiniteStateMachineUser& operator=(const FiniteStateMachineUser&) = delete;
    virtual ~FiniteStateMachineUser()
    {
        for (FiniteStateMachine<T>* state : m_states)
            delete state;
    }

    // Takes the state over as the one of that id (null leaves the id without a state).
    void setStateObject(int id, FiniteStateMachine<T>* state)
    {
        if (id < 0) {
            delete state;
            return;
        }
        if (static_cast<std::size_t>(id) >= m_states.size())
            m_states.resize(static_cast<std::size_t>(id) + 1, nullptr);
        delete m_states[static_cast<std::size_t>(id)];
        m_states[static_cast<std::size_t>(id)] = state;
        // The current state may be the one just replaced.
        if (id == m_currentStateId)
            m_currentState = state;
    }

    // Current id = id, current state = its state (none for an id without one); a state that
    // exists is reset, then entered. There is no leave hook, and no state is deleted, so a
    // state may change the state from inside its own step.
    void setState(int id)
    {
        m_currentStateId = id;
        m_currentState = (id >= 0 && static_cast<std::size_t>(id) < m_states.size())
            ? m_states[static_cast<std::size_t>(id)]
            : nullptr;
        if (m_currentState) {
            T& owner = static_cast<T&>(*this);
            m_currentState->reset(owner);
            m_currentState->enter(owner);
        }
    }

    FiniteStateMachine<T>* currentState() const { return m_currentState; }
    int currentStateId() const { return m_currentStateId; }
    const std::vector<FiniteStateMachine<T>*>& states() const { return m_states; }

private:
    std::vector<FiniteStateMachine<T>*> m_states;
    FiniteStateMachine<T>* m_currentState = nullptr;
    int m_currentStateId = -1;
};

} // namespace terra
