/*
 * Parses small documents from strings and checks the resulting node tree, the place named in a
 * syntax error, and the limit on nesting. The file name passed beside the text serves the error
 * messages.
 */
#include "engine/core/Xml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace dustline {
namespace {

using testing::HasSubstr;

TEST(XmlTest, ElementsKeepTheirOrderTextAndAttributesAndCommentsAreLeftOut) {
    const XmlNode document = ParseXml(R"(<?xml version="1.0"?>
<!-- a comment -->
<List kind="cars">
  <Car id="1"><Name>First</Name></Car>
  <Other/>
  <Car><Name>Sec<![CDATA[ond]]></Name></Car>
</List>)",
                                      "cars.xml");
    // The two are the declaration and List; the comment between them leaves no node.
    ASSERT_EQ(document.children.size(), 2u);
    EXPECT_EQ(document.children[0].kind, XmlNode::Kind::Declaration);
    const XmlNode& list = document.children[1];
    EXPECT_EQ(list.Attribute("kind"), "cars");
    // Car, Other and Car: the line breaks and blanks between them do not count as children.
    EXPECT_EQ(list.children.size(), 3u);
    const std::vector<const XmlNode*> cars = list.Children("Car");
    ASSERT_EQ(cars.size(), 2u);
    EXPECT_EQ(cars[0]->Attribute("id"), "1");
    // Plain text and CDATA run together, "Sec" and "ond".
    EXPECT_EQ(cars[1]->Child("Name")->text, "Second");
    EXPECT_EQ(list.Child("Missing"), nullptr);
}

TEST(XmlTest, ATextThatIsNotWellFormedNamesTheFileLineAndColumn) {
    try {
        ParseXml("<List>\n  <Car></Cat>\n</List>", "cars.xml");
        FAIL();
    } catch (const std::exception& error) {
        EXPECT_THAT(error.what(), HasSubstr("cars.xml:2:"));
    }
}

TEST(XmlTest, ElementsNestedBeyondTheLimitAreRefusedByNameNotByTheStack) {
    const auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "<a>";
        for (int i = 0; i < depth; ++i) text += "</a>";
        return text;
    };
    EXPECT_NO_THROW(ParseXml(nested(kMaxXmlDepth), "deep.xml"));
    // One level too many tests the exact edge, while 36,000 would show a parser that recurses
    // before it checks the depth.
    for (int depth : {kMaxXmlDepth + 1, 36'000}) {
        try {
            ParseXml(nested(depth), "deep.xml");
            ADD_FAILURE() << depth << " levels were read";
        } catch (const Error& error) {
            // The 64 is written out, so a change of kMaxXmlDepth needs a change here.
            EXPECT_THAT(error.what(), HasSubstr("deep.xml: elements nest deeper than 64 levels"));
        }
    }
}

}  // namespace
}  // namespace dustline
