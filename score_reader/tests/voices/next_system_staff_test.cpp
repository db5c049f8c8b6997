#include "voices/next_system_staff.hpp"

#include <gtest/gtest.h>

namespace tolvarine::score_reader {
namespace {

Staff staff(std::uint64_t system, std::optional<std::string> name = std::nullopt) {
  Staff s;
  s.system = system;
  s.name = std::move(name);
  return s;
}

TEST(NextSystemStaff, SamePlaceOrTheOneStaffOfTheSameName) {
  const std::vector<Staff> equal = {staff(0), staff(0), staff(2), staff(2), staff(5)};
  const std::vector<Staff> named = {staff(0, "Flute"), staff(0, "Oboe"),  staff(0, "Oboe"),  staff(1, "Oboe"),
                                    staff(1, "Flute"), staff(2, "Flute"), staff(2, "Flute"), staff(2, "Horn")};
  struct Case {
    const std::vector<Staff>* staves;
    std::size_t s;
    std::optional<std::size_t> want;
  };
  const Case cases[] = {
      {&equal, 0, 2},
      {&equal, 1, 3},
      {&equal, 2, std::nullopt},  // the next system has one staff and no names
      {&equal, 4, std::nullopt},  // no later system
      {&equal, 9, std::nullopt},  // no such staff
      {&named, 0, 4},             // Flute alone in its system, once in the next
      {&named, 1, std::nullopt},  // Oboe twice in its own system
      {&named, 4, std::nullopt},  // Flute twice in the next system
      {&named, 3, std::nullopt},  // no Oboe in the next system
  };
  for (const Case& c : cases) EXPECT_EQ(next_system_staff(*c.staves, c.s), c.want) << c.s;
}

// Over a page turn: from the page's last system to the next page's first.
TEST(NextSystemStaff, OnTheNextPage) {
  const std::vector<Staff> page = {staff(0), staff(0), staff(1, "Oboe"), staff(1, "Flute")};
  const std::vector<Staff> same = {staff(0), staff(0), staff(1), staff(1)};
  const std::vector<Staff> named = {staff(3, "Flute"), staff(4), staff(4)};
  EXPECT_EQ(next_page_staff(page, 2, same), 0u);
  EXPECT_EQ(next_page_staff(page, 3, same), 1u);
  EXPECT_EQ(next_page_staff(page, 0, same), std::nullopt) << "not in the page's last system";
  EXPECT_EQ(next_page_staff(page, 3, named), 0u) << "by its name, the first system of the next page alone";
  EXPECT_EQ(next_page_staff(page, 2, named), std::nullopt);
  EXPECT_EQ(next_page_staff(page, 2, {}), std::nullopt);
}

}  // namespace
}  // namespace tolvarine::score_reader
