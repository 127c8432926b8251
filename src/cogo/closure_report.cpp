#include "cogo/closure_report.h"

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
  for (std::size_t call : report.loop.calls)
    if (closed.calls[call].computed) report.computed.push_back(call);
  report.measured = report.computed.empty();
  report.points = tract::Reduce(closed);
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
