#pragma once

#include <string_view>

namespace flame::exact {

/// One line of a roll's report: a stat and its total.
struct ReportLine {
  std::string_view stat;  ///< the stat's own text
  int total = 0;
  friend bool operator==(const ReportLine&, const ReportLine&) = default;
  /// By stat, then total: reports can be keys of ordered maps.
  friend bool operator<(const ReportLine& a, const ReportLine& b) {
    return a.stat != b.stat ? a.stat < b.stat : a.total < b.total;
  }
};

}  // namespace flame::exact
