/*
 * Pins the wire format of the replay messages by comparing serialized bytes with hand-written
 * ones, and checks how parsing treats unknown enum values and unset required fields.
 */
#include "nxbuild_generated/Record.pb.h"
#include "nxbuild_generated/RecordLw.pb.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

} // namespace

TEST(ReplayMessages, ByteVectors)
{
    RecordLw::Journal journal;
    journal.set_signature("abc");
    journal.set_version(2);
    // Each tag byte is the field number times 8 plus the wire type: 0x0A is field 1,
    // length-delimited, and 0x10 is field 2, a varint.
    EXPECT_EQ(journal.SerializeAsString(), bytes({0x0A, 0x03, 0x61, 0x62, 0x63, 0x10, 0x02}));

    RecordLw::Event event;
    event.set_frame(1);
    event.set_type(RecordLw::Event::starCollected);
    event.set_objectindex(3);
    EXPECT_EQ(event.SerializeAsString(), bytes({0x08, 0x01, 0x10, 0x07, 0x30, 0x03}));

    RecordLw::Event negative;
    negative.set_frame(-1);
    negative.set_type(RecordLw::Event::touchDown);
    // A negative int32 is sign-extended to 64 bits, so -1 takes ten varint bytes after its tag;
    // the type adds two.
    EXPECT_EQ(negative.SerializeAsString().size(), 11u + 2u);

    RecordLw::PhysicalState state;
    state.set_x(1.0f);
    EXPECT_EQ(state.SerializeAsString(), bytes({0x0D, 0x00, 0x00, 0x80, 0x3F}));

    EXPECT_EQ(journal.GetTypeName(), "RecordLw.Journal");
    EXPECT_EQ(Record::PhysicalState().GetTypeName(), "Record.PhysicalState");
}

TEST(ReplayMessages, UnknownEventTypeFailsTheJournalButSurvivesAMerge)
{
    // a journal holding one event whose type is 9
    const std::string event = bytes({0x08, 0x01, 0x10, 0x09});
    // The event is field 4 (0x22) with a one-byte length, which holds only for events under 128
    // bytes.
    std::string journalBytes = bytes({0x0A, 0x00, 0x10, 0x02, 0x22, static_cast<int>(event.size())}) + event;
    RecordLw::Journal journal;
    EXPECT_FALSE(journal.ParseFromString(journalBytes));

    RecordLw::Event lone;
    // The partial parse skips the required-field check, so the event can be read although 9 went
    // to the unknown fields and left its type unset.
    EXPECT_TRUE(lone.ParsePartialFromString(event));
    EXPECT_FALSE(lone.has_type());
    EXPECT_NE(lone.unknown_fields().find(bytes({0x10, 0x09})), std::string::npos);
    EXPECT_EQ(lone.SerializePartialAsString(), bytes({0x08, 0x01, 0x10, 0x09}));
}

TEST(ReplayMessages, RequiredFieldsAndTheOwnContainer)
{
    RecordLw::Journal noVersion;
    noVersion.set_signature("abc");
    EXPECT_FALSE(noVersion.IsInitialized());
    RecordLw::Journal parsed;
    // Serialized partially, so that it is the parse that rejects the absent version.
    EXPECT_FALSE(parsed.ParseFromString(noVersion.SerializePartialAsString()));

    Record::ObjectState container;
    container.mutable_state()->set_x(1.0f);
    container.mutable_state()->set_y(2.0f);
    container.mutable_state()->set_angle(0.5f);
    Record::ObjectState copy;
    ASSERT_TRUE(copy.ParseFromString(container.SerializeAsString()));
    EXPECT_EQ(copy.state().y(), 2.0f);
}
