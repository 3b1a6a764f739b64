/*
 * Starts movies through the platform's view and reports their end to the delegate. Sound is
 * stopped first, whether or not there is a view.
 */
#include "nxkit/app/MovieMgr.h"

#include "nxkit/app/MovieMgrDelegate.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/app/iMovieMgr.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"

MovieMgr* MovieMgr::instance()
{
    return NX3::Services::instance()->get<MovieMgr>().get();
}

MovieMgr* MovieMgr::init()
{
    ZObject::init();
    if (viewFactory)
        view = viewFactory();
    if (view)
        view->wrapper = this;
    return this;
}

void MovieMgr::dealloc()
{
    if (view) {
        // Cleared first, so the view holds no pointer to this manager while it is destroyed.
        view->wrapper = nullptr;
        view.reset();
    }
    ZObject::dealloc();
}

void MovieMgr::playURL(ZString* name, bool keepAspect)
{
    const std::string text = name ? name->getUtf8String() : std::string();
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->stopAll();
    if (!view) {
        NX3::log(NX3::LogLevel::Info, "Movie", "No movie player: %1 counts as finished", text);
        // The delegate is called before `playURL` returns, so it must be set beforehand.
        movieFinished(text);
        return;
    }
    view->playURL(text, keepAspect);
}

void MovieMgr::movieFinished(const std::string& name)
{
    if (!delegate)
        return;
    ZString* text = ZString::createWithStdString(name);
    delegate->onMovieFinished(text);
}
