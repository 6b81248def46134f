/*
 * Checks the multipart body a form builds by comparing its bytes with text put together by hand.
 * The boundary is not fixed in the tests: it is read back from the form's Content-Type header and
 * the expected body is built around it. One test covers the order and framing of parts, the other
 * a part whose data holds a boundary.
 */
#include "engine/WWWForm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::WWWForm;

namespace {

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The boundary named by the form's content type.
std::string BoundaryOf(const WWWForm& form) {
    const std::string type = form.get_headers().at("Content-Type");
    const std::string marker = "boundary=";
    return type.substr(type.find(marker) + marker.size());
}

}  // namespace

TEST(WWWForm, PartsFollowInOrderBetweenBoundaries) {
    WWWForm form;
    form.AddField("app", "Marksman");
    form.AddBinaryData("log", {'a', '\n', 'b'}, "/logs/Log \"1\".txt", "text/plain");
    const std::string boundary = BoundaryOf(form);
    // The quotes in the file name are expected as %22, since a bare quote would end the quoted
    // filename value, while the line feed inside the data must come through unchanged.
    const std::string expected = "--" + boundary +
                                 "\r\nContent-Disposition: form-data; name=\"app\"\r\n"
                                 "Content-Type: text/plain; charset=utf-8\r\n\r\nMarksman\r\n--" +
                                 boundary +
                                 "\r\nContent-Disposition: form-data; name=\"log\"; filename=\"/logs/Log %221%22.txt\"\r\n"
                                 "Content-Type: text/plain\r\n\r\na\nb\r\n--" +
                                 boundary + "--\r\n";
    EXPECT_EQ(Text(form.get_data()), expected);
}

TEST(WWWForm, TheBoundaryNeverOccursInAPart) {
    WWWForm plain;
    plain.AddField("x", "y");
    const std::string usual = BoundaryOf(plain);
    WWWForm tricky;
    // Plants the boundary that another form chose inside the data, where reusing it would end the
    // part early.
    const std::string contents = "before " + usual + " after";
    tricky.AddBinaryData("file", std::vector<std::uint8_t>(contents.begin(), contents.end()), "f.bin");
    const std::string chosen = BoundaryOf(tricky);
    EXPECT_NE(chosen, usual);
    EXPECT_EQ(contents.find(chosen), std::string::npos);
    EXPECT_NE(Text(tricky.get_data()).find("Content-Type: application/octet-stream"), std::string::npos);
}
