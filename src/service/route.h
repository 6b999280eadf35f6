#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "service/store.h"

namespace zumi::service {

/// A request for a page or a file. Nobody has signed it.
struct Visit {
  std::vector<std::string> groups;                ///< What the groups of the route's pattern matched.
  std::map<std::string, std::string> parameters;  ///< Of the query, or of the posted form.
  bool isPost = false;
  Store& store;
  std::string baseUrl;

  /// Empty when it is missing.
  std::string Parameter(const std::string& name) const;
};

struct Page {
  int status = 200;
  std::string contentType;
  std::string body;

  static Page NotFound();
  /// What a request that is not served gets: a plain page that says why.
  static Page Refusal(int status, std::string_view why);
  /// A plain page under the heading `title`. Text from outside goes into `bodyHtml` through `EscapeHtml`.
  static Page Html(std::string_view title, std::string_view bodyHtml);
  /// A file shipped with the app, typed by its extension (".png").
  static Page Resource(std::string_view path, std::string_view extension);
};

std::string EscapeHtml(std::string_view text);

/// At namespace scope, answers the paths that a regular expression matches. Handlers may run at the same time.
///
///     const Route kStorePage(R"(/store/(\d+))", StorePage);
struct Route {
  using Handler = Page (*)(const Visit&);

  Route(const char* pattern, Handler handler);
  static const std::vector<const Route*>& All();

  const char* pattern;
  Handler handler;
};

}  // namespace zumi::service
