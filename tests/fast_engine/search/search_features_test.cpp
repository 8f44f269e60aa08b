// The refinements' switches, their names and the catalogue in
// docs/fast-search.md stay one list: a switch added to SearchFeatures but not
// named in kRefinements, or named but missing from the catalogue's table,
// fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fast_engine/search/search_features.h"

namespace m_shougi_ai::testing {
namespace {

namespace fe = fast_engine;

// The first column of the catalogue's rows: "| `name` | ...".
std::vector<std::string> catalogue_names() {
  std::ifstream file(SHOUGI_AI_SOURCE_DIR "/docs/fast-search.md");
  std::vector<std::string> names;
  std::string line;
  while (std::getline(file, line)) {
    if (line.rfind("| `", 0) != 0) continue;
    const std::size_t end = line.find('`', 3);
    names.push_back(line.substr(3, end - 3));
  }
  return names;
}

TEST(SearchFeatures, EverySwitchIsNamedOnceAndCatalogued) {
  // Every member of SearchFeatures is a bool switch with an entry.
  EXPECT_EQ(sizeof(fe::SearchFeatures), std::size(fe::kRefinements) * sizeof(bool));
  std::vector<std::string> names;
  for (const fe::Refinement& refinement : fe::kRefinements) {
    names.emplace_back(refinement.name);
    EXPECT_EQ(fe::refinement_named(refinement.name), &refinement);
    EXPECT_GE(refinement.first_depth, 2) << refinement.name;
    // Each switch is its own member, and on by default.
    fe::SearchFeatures features;
    EXPECT_TRUE(features.*refinement.enabled) << refinement.name;
    features.*refinement.enabled = false;
    int off = 0;
    for (const fe::Refinement& other : fe::kRefinements) off += !(features.*other.enabled);
    EXPECT_EQ(off, 1) << refinement.name;
    EXPECT_FALSE(fe::without_refinements().*refinement.enabled) << refinement.name;
  }
  EXPECT_EQ(fe::refinement_named("no_such_refinement"), nullptr);
  EXPECT_EQ(catalogue_names(), names);
}

}  // namespace
}  // namespace m_shougi_ai::testing
