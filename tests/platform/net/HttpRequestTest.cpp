/*
 * Checks how forms and requests are put together in memory, before anything is sent. Fields go
 * into an HttpForm, whose encoded text becomes the body of a posted request.
 */
#include "platform/net/HttpRequest.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// An empty value keeps its equals sign, and separators inside a value are escaped: "a&b=c" becomes
// a%26b%3Dc and stays one field.
TEST(HttpFormTest, EncodesFieldsInTheOrderAdded) {
  HttpForm form;
  form.Add("_f", "level/delete");
  form.Add("n", "My Level");
  form.Add("t", "a&b=c");
  form.Add("a", "");
  EXPECT_EQ(form.Encode(), "_f=level%2Fdelete&n=My+Level&t=a%26b%3Dc&a=");
}

TEST(HttpRequestTest, DoorsBuildMethodBodyAndContentType) {
  HttpForm form;
  form.Add("k", "v");
  const struct {
    HttpRequest request;
    HttpMethod method;
    const char* body;
    const char* contentType;
  } cases[] = {
      {HttpRequest::Get("http://h/a"), HttpMethod::Get, "", ""},
      {HttpRequest::Head("http://h/a"), HttpMethod::Head, "", ""},
      {HttpRequest::PostForm("http://h/a", form), HttpMethod::Post, "k=v",
       "application/x-www-form-urlencoded"},
      {HttpRequest::PostText("http://h/a", "x", "text/plain"), HttpMethod::Post, "x", "text/plain"},
      {HttpRequest::Put("http://h/a", HttpBytes{'a', 0, 'b'}), HttpMethod::Put, "",
       "application/octet-stream"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.request.method, c.method);
    EXPECT_EQ(c.request.url, "http://h/a");
    EXPECT_EQ(c.request.contentType, c.contentType);
    // The PUT body has a zero byte, which a const char* cannot carry into a comparison, so it is
    // checked after the loop.
    if (c.method != HttpMethod::Put) {
      EXPECT_EQ(c.request.body, c.body);
    }
  }
  // Index 4 is the PUT row; keep it in step when rows are added.
  EXPECT_EQ(cases[4].request.body, std::string("a\0b", 3));
}

// Setting Cookie again changes the entry in its first place. An empty value is stored as such and
// does not remove the header.
TEST(HttpRequestTest, SetHeaderReplacesAndKeepsOrder) {
  HttpRequest request = HttpRequest::Get("http://h/");
  request.SetHeader("Cookie", "a");
  request.SetHeader("X-One", "1");
  request.SetHeader("Cookie", "");
  ASSERT_EQ(request.headers.size(), 2u);
  EXPECT_EQ(request.headers[0], std::make_pair(std::string("Cookie"), std::string()));
  EXPECT_EQ(request.headers[1].first, "X-One");
}

}  // namespace
}  // namespace engine
