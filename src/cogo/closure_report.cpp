#include "cogo/closure_report.h"

#include <cmath>

#include "tract/computed_call.h"

namespace q2::cogo {

std::optional<ClosureReport> CloseTract(const tract::Tract& tract, const CloseOptions& options,
                                        std::string& error) {
  auto loop = FindLoop(tract, options.firstName, options.lastName, error);
  if (!loop) return std::nullopt;
  tract::Tract closed = tract;
  if (!tract::CloseComputedCall(closed, error)) return std::nullopt;
  ClosureReport report;
  report.loop = *loop;
  report.points = tract::Reduce(closed);
  std::vector<std::size_t> starts = tract::CallStarts(closed);
  for (std::size_t call : report.loop.calls) {
    if (!closed.calls[call].computed) continue;
    const tract::Point& from = report.points[starts[call]];
    const tract::Point& to = report.points[call + 1];
    double north = to.north - from.north, east = to.east - from.east;
    report.computed.push_back({call, AzimuthOf(north, east), std::hypot(north, east)});
  }
  report.measured = report.computed.empty();
  report.misclosure = MeasureMisclosure(closed, report.points, report.loop);
  report.describedArea = AreaOf(closed, report.points, report.loop);
  report.adjustment = Adjust(closed, report.points, report.loop, options.method, options.sigmas,
                             report.adjustmentError);
  if (report.adjustment)
    report.adjustedArea = AreaOf(closed, report.adjustment->points, report.loop);
  report.acceptRatio = options.acceptRatio;
  report.accepted =
      report.measured ? report.misclosure.ratio >= options.acceptRatio : options.acceptRatio <= 0;
  report.goodRatio = options.acceptRatio > 0 ? options.acceptRatio : kDefaultAcceptRatio;
  if (report.measured && report.misclosure.ratio < report.goodRatio)
    report.blunders =
        SearchBlunders(closed, report.points, report.loop, report.misclosure, options.sigmas);
  return report;
}

}  // namespace q2::cogo
