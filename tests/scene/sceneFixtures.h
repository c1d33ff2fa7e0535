// Shared test fixtures: a context made global for one test, and an Object
// that records its steps, events and destruction.
#pragma once

#include "collision/rect.h"
#include "scene/instanceContext.h"
#include "scene/object.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Filled in the order the hooks run. One Journal is shared by reference by every Probe of a test,
// so each vector shows the interleaving across objects, not just per object.
struct Journal {
    std::vector<unsigned> stepped;
    std::vector<unsigned> created;
    std::vector<unsigned> destroyedEvents;
    std::vector<unsigned> deleted;
};

class Probe : public amb::Object {
public:
    Probe(Journal& j, int index, float x = 0, float y = 0, const amb::Shape* mask = nullptr)
        : Object(x, y, index, mask), journal(j)
    {
    }
    // Records the id and the context the object still points at before onDelete runs. This lets a
    // test check both the order of deletion and which context an object saw while being deleted.
    ~Probe() override
    {
        journal.deleted.push_back(id());
        contextAtDeletion = context();
        if (onDelete)
            onDelete(*this);
    }
    void step(float dt) override
    {
        lastDt = dt;
        journal.stepped.push_back(id());
        // The id is recorded before the callback runs, so a callback that creates or destroys
        // objects still leaves this step in the journal.
        if (onStep)
            onStep(*this);
    }
    void eventCreated() override { journal.created.push_back(id()); }
    void eventDestroyed() override
    {
        journal.destroyedEvents.push_back(id());
        if (onDestroyed)
            onDestroyed(*this);
    }
    void draw() const override { drawn.push_back(id()); }

    Journal& journal;
    std::function<void(Probe&)> onStep, onDestroyed, onDelete;
    float lastDt = 0;
    amb::InstanceContext* contextAtDeletion = nullptr;
    // Static, so it is shared by every Probe in every test. SceneTest does not reset it, so a test
    // that reads it has to clear it first.
    static std::vector<unsigned> drawn;
};

// A fresh context, global for the test; def is global again afterwards.
struct SceneTest : ::testing::Test {
    Journal journal;
    // Declared after journal, and reset in the destructor body while journal is still alive. Any
    // Probe destroyed along with the context can therefore still write to it.
    std::unique_ptr<amb::InstanceContext> ctx = std::make_unique<amb::InstanceContext>();

    SceneTest() { amb::InstanceContext::setGlobal(*ctx); }
    ~SceneTest() override
    {
        // The check runs after the reset, so it tests that destroying the context, and nothing
        // else, put the default back as global.
        ctx.reset();
        EXPECT_EQ(amb::InstanceContext::getGlobal(), amb::InstanceContext::getDefault());
    }
};
