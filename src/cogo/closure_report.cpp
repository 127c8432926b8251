#include "cogo/closure_report.h"

namespace q2::cogo {

std::optional<ClosureReport> CloseTract(const tract::Tract& tract, const CloseOptions& options,
                                        std::string& error) {
  auto loop = FindLoop(tract, options.firstName, options.lastName, error);
  if (!loop) return std::nullopt;
  ClosureReport report;
  report.loop = *loop;
  report.points = tract::Reduce(tract);
  report.misclosure = MeasureMisclosure(tract, report.points, report.loop);
  report.describedArea = AreaOf(tract, report.points, report.loop);
  report.adjustment = Adjust(tract, report.points, report.loop, options.method, options.sigmas,
                             report.adjustmentError);
  if (report.adjustment)
    report.adjustedArea = AreaOf(tract, report.adjustment->points, report.loop);
  report.acceptRatio = options.acceptRatio;
  report.accepted = report.misclosure.ratio >= options.acceptRatio;
  report.goodRatio = options.acceptRatio > 0 ? options.acceptRatio : kDefaultAcceptRatio;
  if (report.misclosure.ratio < report.goodRatio)
    report.blunders = SearchBlunders(tract, report.points, report.loop, report.misclosure);
  return report;
}

}  // namespace q2::cogo
