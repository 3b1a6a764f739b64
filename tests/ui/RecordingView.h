/*
 * Turns view callbacks into lines of text, so a test can compare the order of events across
 * several views that share one log. The log belongs to the test and must outlive the views that
 * write to it.
 */
#pragma once

#include "nxkit/core/ZString.h"
#include "nxkit/ui/View.h"

#include <string>
#include <vector>

/// A view that logs its hooks (and, when asked, its updates and draws) as
/// "<tag> <event>" lines into a shared log.
class RecordingView : public View {
public:
    static RecordingView* create(const std::string& tag, std::vector<std::string>* log, View* parent = nullptr)
    {
        // add() writes through log, so it is usable only after the two assignments below.
        RecordingView* view = new RecordingView();
        view->initWithParent(parent);
        view->tag = tag;
        view->log = log;
        view->setName(ZString::createWithCString(tag.c_str()));
        // The caller gets no count of its own and must retain the view to keep it past a pool
        // drain.
        view->autorelease();
        return view;
    }

    void update(float delta) override
    {
        if (logFrames)
            add("update");
        // Runs after the logging, so lines written from inside the base update follow this view's
        // own.
        View::update(delta);
    }
    void draw() override
    {
        if (logFrames)
            add("draw");
        View::draw();
    }
    // These hooks only log and do not forward to View; the transition hooks also drop their view
    // arguments.
    void onActivated() override { add("activated"); }
    void onDeactivated() override { add("deactivated"); }
    void onChildWillActivate(int32_t index) override { add("willActivate " + std::to_string(index)); }
    void onTransitionStarted(View*, View*) override { add("started"); }
    void onTransitionFinished(View*, View*) override { add("finished"); }
    void onChildActivated(int32_t index) override { add("childActivated " + std::to_string(index)); }
    void onChildDeactivated(int32_t index) override { add("childDeactivated " + std::to_string(index)); }

    // Tag "menu" with event "willActivate 2" gives "menu willActivate 2".
    void add(const std::string& event) { log->push_back(tag + " " + event); }

    std::string tag;
    std::vector<std::string>* log = nullptr;
    bool logFrames = false;
};
