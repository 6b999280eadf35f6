/*
 * Collects the routes that other source files declare and builds the pages that their handlers
 * return. Each Route adds itself to one shared list while it is constructed, and All hands out
 * that list in order of registration. Html wraps a title and a body in a common document, which
 * NotFound and Refusal reuse with a status of their own, while Resource answers with the bytes of
 * a file.
 */
#include "service/route.h"

#include <fmt/format.h>

#include "platform/core/files.h"
#include "platform/core/resources.h"
#include "platform/core/text.h"

namespace zumi::service {
namespace {

// Filled in by fmt, so the braces of the style rules are doubled to come out single. The title
// goes in twice, the body once.
constexpr std::string_view kDocument = R"(<!doctype html>
<html lang="en">
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{0}</title>
<style>
  body {{ font: 18px/1.5 Quicksand, sans-serif; color: #5a3550; background: #fff4f0; }}
  main {{ max-width: 36em; margin: 3em auto; padding: 0 1em; }}
  img {{ max-width: 100%; }}
  input, button {{ font: inherit; padding: .4em 1em; border: 2px solid #e8578f; border-radius: 1em; }}
</style>
<main>
<h1>{0}</h1>
{1}
</main>
</html>
)";

std::vector<const Route*>& Routes() {
  static std::vector<const Route*> routes;
  return routes;
}

std::string ContentTypeOf(std::string_view extension) {
  static const std::map<std::string_view, std::string> types = {
      {".png", "image/png"}, {".jpg", "image/jpeg"}, {".mp4", "video/mp4"},         {".webm", "video/webm"},
      {".ogg", "audio/ogg"}, {".mp3", "audio/mpeg"}, {".json", "application/json"},
  };
  return types.contains(extension) ? types.at(extension) : "application/octet-stream";
}

}  // namespace

std::string Visit::Parameter(const std::string& name) const {
  return parameters.contains(name) ? parameters.at(name) : "";
}

Page Page::NotFound() {
  Page page = Html("Not found", "<p>There is nothing at this address.</p>");
  page.status = 404;
  return page;
}

Page Page::Refusal(int status, std::string_view why) {
  Page page = Html("This page cannot be shown", fmt::format("<p>{}</p>", EscapeHtml(why)));
  page.status = status;
  return page;
}

// Only the title is escaped here. The body goes in as markup, so a caller has to escape plain text
// in it first, as Refusal does.
Page Page::Html(std::string_view title, std::string_view bodyHtml) {
  return {.contentType = "text/html; charset=utf-8", .body = fmt::format(kDocument, EscapeHtml(title), bodyHtml)};
}

Page Page::Resource(std::string_view path, std::string_view extension) {
  const auto file = Resources::Find(path, extension);
  if (!file) return NotFound();
  Files::Result<std::string> bytes = Files::Read(*file);
  // A file that is found but cannot be read gives the same 404 page as a missing one.
  return bytes ? Page{.contentType = ContentTypeOf(extension), .body = std::move(bytes.value)} : NotFound();
}

std::string EscapeHtml(std::string_view text) {
  std::string escaped;
  for (const char letter : text) {
    // The less-than sign, for example, becomes a numeric reference to 60. Both kinds of quotes are
    // covered, so the result also fits inside a quoted attribute.
    escaped += Text::Contains("&<>\"'", {&letter, 1}) ? fmt::format("&#{};", int(letter)) : std::string(1, letter);
  }
  return escaped;
}

Route::Route(const char* pattern, Handler handler) : pattern(pattern), handler(handler) { Routes().push_back(this); }

const std::vector<const Route*>& Route::All() { return Routes(); }

}  // namespace zumi::service
