#pragma once

#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZObject.h"

#include <cstdint>

class Action;
class BaseElement;
class Timeline;
class XMLNode;
class ZData;
class ZString;

namespace ElementSerialization {
class BaseElement;
class Timeline;
} // namespace ElementSerialization

/// An action whose target is named by another element of the XML tree being
/// built; the target is filled in once the whole tree exists.
class PostLinkData : public ZObject {
public:
    /// Autoreleased.
    static PostLinkData* create(Action* action, const ZString* name);

    virtual PostLinkData* initWithSlot(Action* action, const ZString* name);
    void dealloc() override;
    const char* className() const override { return "PostLinkData"; }

    /// Retained: the action whose `target` receives the named element.
    Action* slot = nullptr;
    /// Retained.
    ZString* name = nullptr;
};

/// Builds element trees from element files: the binary message format
/// (`ElementSerialization.BaseElement`) and the XML element format, whose
/// action tracks may name their targets. Main thread only. Every element
/// returned is autoreleased.
///
/// Where the members are defined: ElementFactory.cpp holds the message
/// format and the post-linking, ElementFactoryXml.cpp the XML format.
class ElementFactory : public ZObject {
public:
    /// Autoreleased, initialised.
    static ElementFactory* create();

    ElementFactory* init() override;
    void dealloc() override;
    const char* className() const override { return "ElementFactory"; }

    /// Parses the bytes as one BaseElement message; a message that does not
    /// parse builds what was read before the error.
    virtual BaseElement* createElementFromData(const ZData* data);
    /// The element of the root node with the named action targets resolved
    /// among its descendants; null when the root gives no element.
    virtual BaseElement* createWithPostLink(const XMLNode* root);
    virtual void applyXmlAttributes(const XMLNode* node, BaseElement* element);
    /// A "Timeline" or "Sequence" node; owned by the caller (count 1).
    virtual Timeline* createTimelineFromXml(const XMLNode* node, BaseElement* element);
    /// Adds the keyframes of a track node ("Pos", "Scale"...) of the given track type.
    virtual void addTrackFromXml(const XMLNode* node, Timeline* timeline, int32_t trackType, BaseElement* element);
    /// Null for a node name that is no element; its subtree is not read.
    virtual BaseElement* createElementFromXml(const XMLNode* node);

    /// One element and its subtree; autoreleased.
    BaseElement* createElementFromMessage(const ElementSerialization::BaseElement& message);
    /// Null for an empty timeline; autoreleased.
    Timeline* createTimelineFromMessage(const ElementSerialization::Timeline& message, BaseElement* element);

    /// A keyframe of a value track (0 to 4) from up to four components;
    /// the ones the type does not use stay zero.
    static void addValueKeyFrame(Timeline* timeline, uint8_t trackType, const float values[4], uint8_t transition,
                                 float time);
    /// The action kind of an XML action name ("AC_SV"...); 0 when unknown.
    static uint8_t actionKindForName(const ZString* name);

    /// Owned; collected while one XML tree is built.
    ZArray<PostLinkData>* postLinks = nullptr;

private:
    /// One element and its subtree, count 1 and owned by the caller; its children never pass through the
    /// autorelease pool.
    BaseElement* newElementFromMessage(const ElementSerialization::BaseElement& message);
    void addChildFromXml(const XMLNode* node, BaseElement* element);
    void addEmptyTimelines(const XMLNode* node, BaseElement* element);
    void addSequenceKeyFrames(const XMLNode* node, Timeline* timeline, BaseElement* element);
    void addActionKeyFrames(const ZArray<ZString>* keyFrames, Timeline* timeline, BaseElement* element);
    Action* createXmlAction(const ZArray<ZString>* values, BaseElement* element);
    /// Stores the timeline at the index unless the index is one no element
    /// file uses, which would give every element a huge timeline array.
    static void storeTimeline(BaseElement* element, Timeline* timeline, int32_t index);
};
