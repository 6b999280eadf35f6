#include "sheet.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include <pugixml.hpp>

namespace zumi::baker {
namespace {

constexpr int kLongestSide = 8192;

std::vector<double> Numbers(pugi::xml_node group, const std::string& attribute, std::size_t count,
                            const char* otherwise) {
  std::istringstream text(group.attribute(attribute.c_str()).as_string(otherwise));
  std::vector<double> numbers;
  for (double number; text >> number;) numbers.push_back(number);
  if (!text.eof() || numbers.size() != count) {
    throw std::runtime_error(attribute + " needs " + std::to_string(count) + (count == 1 ? " number" : " numbers"));
  }
  return numbers;
}

void Set(pugi::xml_node node, const char* name, const std::string& value) {
  node.remove_attribute(name);
  node.append_attribute(name) = value.c_str();
}

template <class Visit>
void EachElement(pugi::xml_node node, const Visit& visit) {
  if (node.type() == pugi::node_element) visit(node);
  for (const pugi::xml_node child : node) EachElement(child, visit);
}

/// A sheet, with each id leading to the top-level element that contains it.
class Sheet {
 public:
  explicit Sheet(pugi::xml_node root) : _root(root) {
    for (const pugi::xml_node part : root) {
      EachElement(part, [&](pugi::xml_node element) { _partWithId.emplace(element.attribute("id").value(), part); });
    }
  }

  Cutout Cut(pugi::xml_node group) const {
    const std::string path = group.attribute("data-sprite").value();
    if (path.empty() || path.starts_with('/') || path.ends_with('/') || path.find("..") != path.npos) {
      throw std::runtime_error("not a resource path");
    }
    if (group.parent() != _root) throw std::runtime_error("a sprite has to lie directly under the root");
    const std::vector<double> box = Numbers(group, "data-box", 4, "");
    const std::vector<double> border = Numbers(group, "data-border", 4, "0 0 0 0");
    const double scale = Numbers(group, "data-scale", 1, "1").front();
    const double width = box[2], height = box[3];
    if (scale <= 0 || std::min(width, height) * scale < 1 || std::max(width, height) * scale > kLongestSide) {
      throw std::runtime_error("each side has to bake to between 1 and " + std::to_string(kLongestSide) + " pixels");
    }
    if (border[0] + border[2] > width || border[1] + border[3] > height) {
      throw std::runtime_error("data-border does not fit in data-box");
    }

    std::ostringstream measurements;
    measurements << width << ' ' << height << '\n' << -box[0] / width << ' ' << (box[1] + height) / height << '\n';
    measurements << border[0] << ' ' << border[1] << ' ' << border[2] << ' ' << border[3] << '\n';
    const int pixelWidth = std::lround(width * scale), pixelHeight = std::lround(height * scale);
    return {path, Isolate(group, pixelWidth, pixelHeight), pixelWidth, pixelHeight, measurements.str()};
  }

 private:
  std::string Isolate(pugi::xml_node group, int pixelWidth, int pixelHeight) const {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child(_root.name());
    for (const pugi::xml_attribute attribute : _root.attributes()) root.append_copy(attribute);
    Set(root, "viewBox", group.attribute("data-box").value());
    Set(root, "width", std::to_string(pixelWidth));
    Set(root, "height", std::to_string(pixelHeight));
    Set(root, "preserveAspectRatio", "none");

    std::set<pugi::xml_node> needed = {group};
    AddReferenced(group, needed);
    pugi::xml_node definitions = root.append_child("defs");
    for (const pugi::xml_node part : _root) {
      const std::string_view kind = part.name();
      if (part != group && (kind == "defs" || kind == "style" || needed.contains(part))) definitions.append_copy(part);
    }
    root.append_copy(group).remove_attribute("transform");

    std::ostringstream svg;
    document.save(svg, "", pugi::format_raw);
    return svg.str();
  }

  /// Follows `href="#id"` and `url(#id)`. The renderer would silently leave out what a wrong id stands for.
  void AddReferenced(pugi::xml_node part, std::set<pugi::xml_node>& needed) const {
    const auto follow = [&](const std::string& id) {
      const auto found = _partWithId.find(id);
      if (found == _partWithId.end()) throw std::runtime_error("nothing has the id [" + id + "]");
      if (needed.insert(found->second).second) AddReferenced(found->second, needed);
    };
    EachElement(part, [&](pugi::xml_node element) {
      for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string value = attribute.value();
        if (std::string_view(attribute.name()).ends_with("href") && value.starts_with('#')) follow(value.substr(1));
        for (std::size_t at = 0; (at = value.find("url(#", at)) != value.npos;) {
          at += 5;
          follow(value.substr(at, value.find(')', at) - at));
        }
      }
    });
  }

  pugi::xml_node _root;
  std::map<std::string, pugi::xml_node> _partWithId;
};

}  // namespace

std::vector<Cutout> CutSheet(const std::filesystem::path& file) {
  std::ostringstream contents;
  if (!(contents << std::ifstream(file).rdbuf())) throw std::runtime_error("cannot be read");
  const std::string text = contents.str();

  pugi::xml_document document;
  if (const auto result = document.load_string(text.c_str(), pugi::parse_default | pugi::parse_ws_pcdata); !result) {
    const std::string_view before = std::string_view(text).substr(0, result.offset);
    throw std::runtime_error("line " + std::to_string(1 + std::ranges::count(before, '\n')) + ": " +
                             result.description());
  }

  const Sheet sheet(document.document_element());
  std::vector<Cutout> cutouts;
  EachElement(document, [&](pugi::xml_node group) {
    const pugi::xml_attribute path = group.attribute("data-sprite");
    try {
      if (path) cutouts.push_back(sheet.Cut(group));
    } catch (const std::runtime_error& error) {
      throw std::runtime_error("sprite [" + std::string(path.value()) + "]: " + error.what());
    }
  });
  return cutouts;
}

}  // namespace zumi::baker
