/*
 * Turns a run's samples and milestones into the text of an SVG page. The milestones become markers
 * first, since the rows their labels need decide how far down the panels start, and the samples
 * then set each panel's scale. One TimeAxis maps game time to x for the whole page, while each
 * Panel maps its own values to y. After that the page is painted from back to front, because in
 * SVG an element covers those written before it: buff shading, frames and grids, curves, markers,
 * time axis.
 */
#include "runner/ReportSvg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "runner/MilestoneText.h"

namespace runner {

namespace {

// Lengths are in SVG user units. The page gives its width and height and its viewBox the same
// numbers, so one unit is one pixel at natural size.
constexpr double kWidth = 1200;
constexpr double kLeft = 64;
// Also the room a marker's label may run into beyond the panels, up to the page's edge.
constexpr double kRight = 28;
constexpr double kTitleBaseline = 26;
constexpr double kLabelBandTop = 42;
constexpr double kLabelRowHeight = 14;
// How many labels can be stacked before a marker in a crowd goes without one. Each row in use
// pushes the panels down by kLabelRowHeight.
constexpr int kLabelRows = 4;
constexpr double kPanelGap = 34;  // room for a panel's name and legend above it
// Has to hold the tick labels and the note below them, which sits 32 under the last panel.
constexpr double kAxisHeight = 40;
constexpr double kFontSize = 11;  // labels and legends
constexpr double kLabelPadding = 8;
constexpr double kSaleTickLength = 8;
constexpr double kSwatchWidth = 14;
constexpr double kSwatchGap = 8;
constexpr double kLegendGap = 18;
// Counts the gaps between ticks; with the one at 0 there can be 13 ticks.
constexpr int kMostTimeTicks = 12;
constexpr double kHeadroom = 1.08;  // keeps a line at its top off the frame

const char* const kGoldColour = "#c08a00";
const char* const kFillColour = "#9cc8ec";
const char* const kCapacityColour = "#1d4f7a";
const char* const kOreColour = "#8a4fb0";
const char* const kSpeedColour = "#1f77b4";
const char* const kBagColour = "#2e9b4e";
const char* const kWeaponColour = "#c0392b";
const char* const kSaleColour = "#e07b00";
const char* const kBuffColour = "#fff1a8";
const char* const kGridColour = "#e4e4e4";
const char* const kFrameColour = "#9a9a9a";
const char* const kTextColour = "#222222";
// A white edge under a text, so a marker line crossing it leaves it legible.
const char* const kHalo = " stroke=\"#ffffff\" stroke-width=\"3\" paint-order=\"stroke\"";

using Reading = double (*)(const TimelineSample&);

// These share the Reading signature, so the scaling and curve functions can be told which value to
// take from a sample.
double Gold(const TimelineSample& sample) { return sample.gold; }
double BagFill(const TimelineSample& sample) { return sample.bagFill; }
double Capacity(const TimelineSample& sample) { return sample.bagCapacity; }
double Ore(const TimelineSample& sample) { return sample.ore; }
double WalkSpeed(const TimelineSample& sample) { return sample.walkSpeed; }
double SpeedLevel(const TimelineSample& sample) { return sample.speedLevel; }
double BagLevel(const TimelineSample& sample) { return sample.bagLevel; }
double WeaponLevel(const TimelineSample& sample) { return sample.weaponLevel; }

// One decimal is a tenth of a pixel, fine enough for coordinates, and it keeps the markup short.
std::string Num(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// Stage names and milestone texts can hold characters that would end an element or attribute
// early. Going through the text once means an ampersand written for one character is not escaped
// again.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// How wide a letter of an ordinary sans-serif face is, in ems, near enough
// to keep texts apart.
double LetterWidth(char letter) {
  // The order of the tests matters: the narrow and wide exceptions come first, and what is left,
  // digits included, gets the middle width. A character of several UTF-8 bytes is counted once per
  // byte, so its width is overestimated.
  if (std::string_view(" .,:;'|!").find(letter) != std::string_view::npos) return 0.32;
  if (std::string_view("iljtfr").find(letter) != std::string_view::npos) return 0.4;
  if (letter == 'm' || letter == 'w') return 0.9;
  if (letter >= 'A' && letter <= 'Z') return 0.72;
  return 0.62;
}

// "bag 1" is four characters of 0.62 and a space of 0.32, 2.8 ems, so about 30.8 units at size 11.
double TextWidth(std::string_view text, double fontSize = kFontSize) {
  double ems = 0;
  for (const char letter : text) ems += LetterWidth(letter);
  return ems * fontSize;
}

// 1, 2 or 5 times a power of ten, the least that is at least `raw`.
double NiceStep(double raw) {
  // `raw` must be above 0, since the logarithm of 0 is not finite; Scale sees to that. For 27 the
  // magnitude is 10, and of 10, 20 and 50 the last is the first to reach it.
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double multiple : {1.0, 2.0, 5.0}) {
    if (multiple * magnitude >= raw) return multiple * magnitude;
  }
  // Reached when `raw` is more than 5 magnitudes: 70 gives 100.
  return 10 * magnitude;
}

struct TimeAxis {
  double left = kLeft;
  double right = kWidth - kRight;
  double seconds = 1;
  // The clamp keeps a time outside the run on the panel's edge. In a run of 100 seconds, 25 falls
  // at 64 + 1108 * 0.25 = 341.
  double X(double time) const { return left + (right - left) * std::clamp(time / seconds, 0.0, 1.0); }
};

struct Panel {
  std::string name;
  double top = 0;
  double height = 0;
  double step = 1;  // between grid lines
  double topValue = 1;
  // SVG's y grows downwards, so a value is taken off the bottom edge: in a panel 150 high with 600
  // at its top, 400 lies 100 above the bottom. `topValue` must not be 0.
  double Y(double value) const { return top + height - height * value / topValue; }
  double Bottom() const { return top + height; }
};

// A scale from 0 that holds `highest` with a little room, in round steps.
void Scale(Panel& panel, double highest, double leastStep) {
  // Aims at about four steps. A highest gold of 412 becomes 444.96 with headroom, a quarter of
  // that is 111.24, and the step is 200. `leastStep` keeps whole-number series from getting grid
  // lines at fractions, and the tiny floor keeps an all-zero series away from the logarithm of 0.
  panel.step = std::max(NiceStep(std::max(highest * kHeadroom, 1e-9) / 4), leastStep);
  // Rounded up to whole steps, so the top edge is itself a grid line: 444.96 over 200 is 2.2,
  // giving 3 steps and a top of 600. At least one step, so a series of zeros never leads Y to
  // divide by 0.
  panel.topValue = std::max(std::ceil(highest * kHeadroom / panel.step), 1.0) * panel.step;
}

double Highest(const std::vector<TimelineSample>& samples, std::initializer_list<Reading> readings) {
  // Starting at 0 gives an empty run a highest of 0, which Scale turns into a panel of one step.
  double highest = 0;
  for (const TimelineSample& sample : samples) {
    for (const Reading reading : readings) highest = std::max(highest, reading(sample));
  }
  return highest;
}

// Collects the page's elements in order. Add takes markup as it is, so a caller passing text from
// the run must escape it first; Text escapes its content itself, but not the `attributes`.
class SvgPage {
 public:
  void Add(const std::string& element) { text_ += element + "\n"; }
  void Line(double x1, double y1, double x2, double y2, const char* colour, const std::string& extra = "") {
    Add("<line x1=\"" + Num(x1) + "\" y1=\"" + Num(y1) + "\" x2=\"" + Num(x2) + "\" y2=\"" + Num(y2) + "\" stroke=\"" +
        colour + "\"" + extra + "/>");
  }
  void Text(double x, double y, std::string_view text, const std::string& attributes) {
    Add("<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\"" + attributes + ">" + Escaped(text) + "</text>");
  }
  void Rect(double x, double y, double width, double height, const std::string& attributes) {
    Add("<rect x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(width) + "\" height=\"" + Num(height) + "\"" +
        attributes + "/>");
  }
  const std::string& Markup() const { return text_; }

 private:
  std::string text_;
};

// The value holds from one sample to the next, and from the last to the end.
std::string StepPath(const std::vector<TimelineSample>& samples, const TimeAxis& axis, const Panel& panel,
                     Reading reading, double shift) {
  std::string path;
  for (const TimelineSample& sample : samples) {
    const std::string y = Num(panel.Y(reading(sample)) + shift);
    // The first sample moves the pen; each later one goes across at the old value and then up or
    // down to the new one. This draws stairs, where a straight line between samples would show
    // values the run never had. `shift` is in page units, positive downwards.
    path += path.empty() ? "M" + Num(axis.X(sample.time)) + " " + y : " H" + Num(axis.X(sample.time)) + " V" + y;
  }
  return path.empty() ? path : path + " H" + Num(axis.right);
}

void StepLine(SvgPage& page, const std::vector<TimelineSample>& samples, const TimeAxis& axis, const Panel& panel,
              Reading reading, const char* colour, double shift = 0) {
  if (samples.empty()) return;
  page.Add("<path d=\"" + StepPath(samples, axis, panel, reading, shift) + "\" fill=\"none\" stroke=\"" + colour +
           "\" stroke-width=\"2\"/>");
}

void StepArea(SvgPage& page, const std::vector<TimelineSample>& samples, const TimeAxis& axis, const Panel& panel,
              Reading reading, const char* colour) {
  if (samples.empty()) return;
  const std::string outline = StepPath(samples, axis, panel, reading, 0);
  // The outline ends at the right edge, so the path drops to the panel's floor there, runs back to
  // below the first sample and closes.
  page.Add("<path d=\"" + outline + " V" + Num(panel.Bottom()) + " H" + Num(axis.X(samples.front().time)) +
           " Z\" fill=\"" + colour + "\" stroke=\"none\"/>");
}

struct LegendItem {
  std::string text;
  // Not owned: the colour constants passed here are string literals and outlive the item.
  const char* colour;
  bool swatch = false;  // a filled square, not a line
};

// The panel's frame, its grid and values on the left, its name and legend
// above it.
void DrawFrame(SvgPage& page, const TimeAxis& axis, const Panel& panel, const std::vector<double>& timeTicks,
               const std::vector<LegendItem>& legend) {
  // The extra half step keeps the top line when repeated adding of a fraction lands slightly above
  // `topValue`; it is too little to let another line in.
  for (double value = 0; value <= panel.topValue + panel.step / 2; value += panel.step) {
    const double y = panel.Y(value);
    page.Line(axis.left, y, axis.right, y, kGridColour);
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    page.Text(axis.left - 6, y + 4, text, " text-anchor=\"end\" font-size=\"10\" fill=\"#666\"");
  }
  for (const double tick : timeTicks) page.Line(axis.X(tick), panel.top, axis.X(tick), panel.Bottom(), kGridColour);
  // After the grid, so the frame is not painted over by the grid lines at its edges.
  page.Rect(axis.left, panel.top, axis.right - axis.left, panel.height,
            std::string(" fill=\"none\" stroke=\"") + kFrameColour + "\"");
  page.Text(axis.left, panel.top - 8, panel.name, std::string(" font-size=\"12\" font-weight=\"bold\"") + kHalo);
  // Right to left, each text ending where it is put, so a text wider than
  // guessed runs into the gap before it, not into its neighbour.
  double x = axis.right;
  for (auto item = legend.rbegin(); item != legend.rend(); ++item) {
    page.Text(x, panel.top - 8, item->text, std::string(" font-size=\"11\" text-anchor=\"end\"") + kHalo);
    // Moves from the text's right end to the swatch's left edge. For "ore" at 1172 that is 18 for
    // the text and 22 for gap and swatch, so the swatch starts near 1132.
    x -= TextWidth(item->text) + kSwatchGap + kSwatchWidth;
    if (item->swatch) {
      page.Rect(x, panel.top - 17, kSwatchWidth, 10, std::string(" fill=\"") + item->colour + "\" stroke=\"#bbb\"");
    } else {
      page.Line(x, panel.top - 12, x + kSwatchWidth, panel.top - 12, item->colour, " stroke-width=\"2\"");
    }
    x -= kLegendGap;
  }
}

std::vector<double> TimeTicks(double seconds) {
  static constexpr std::array<double, 14> kSteps = {1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600, 7200};
  // Stands when even the longest listed step gives too many gaps, in runs of over 24 hours; it is
  // then doubled until they fit.
  double step = kSteps.back();
  for (const double candidate : kSteps) {
    // The steps ascend, so the first that fits is the finest. For 600 seconds, 30 would make 20
    // gaps and 60 makes 10, so there is a tick each minute.
    if (seconds / candidate <= kMostTimeTicks) {
      step = candidate;
      break;
    }
  }
  while (seconds / step > kMostTimeTicks) step *= 2;
  std::vector<double> ticks;
  // The small allowance keeps a tick that falls on the very end of the run.
  for (double tick = 0; tick <= seconds + 1e-9; tick += step) ticks.push_back(tick);
  return ticks;
}

void DrawTimeAxis(SvgPage& page, const TimeAxis& axis, double y, const std::vector<double>& ticks) {
  for (const double tick : ticks) {
    page.Line(axis.X(tick), y, axis.X(tick), y + 5, kFrameColour);
    page.Text(axis.X(tick), y + 17, ClockTime(tick, false), " text-anchor=\"middle\" font-size=\"11\"");
  }
  page.Text(axis.right, y + 32, "game time (minutes:seconds)", " text-anchor=\"end\" font-size=\"10\" fill=\"#666\"");
}

// Spans of game time the buff ran in, as the samples saw it.
std::vector<std::pair<double, double>> BuffSpans(const std::vector<TimelineSample>& samples, double end) {
  std::vector<std::pair<double, double>> spans;
  bool on = false;
  double from = 0;
  for (const TimelineSample& sample : samples) {
    // Only changes between neighbouring samples count, so a span starts and ends at sample times.
    // A buff that goes on and off between two samples leaves no span.
    if (sample.buffOn && !on) from = sample.time;
    if (!sample.buffOn && on) spans.emplace_back(from, sample.time);
    on = sample.buffOn;
  }
  // Still on at the last sample: the span is carried to the end of the axis.
  if (on) spans.emplace_back(from, end);
  return spans;
}

// A purchase takes its level's colour.
const char* MarkerColour(const Milestone& milestone) {
  const std::string& event = milestone.entry.event;
  // The entry's event is the same for both kinds of purchase, so the tag's first word tells them
  // apart; one that is not a bag is coloured as speed.
  if (event == "purchase") return MilestoneTag(milestone).starts_with("bag") ? kBagColour : kSpeedColour;
  if (event == "weapon") return kWeaponColour;
  if (event == "bridge") return "#8e5b2a";
  if (event == "key") return "#b8860b";
  if (event == "unlock") return kBagColour;
  if (event == "moneybag" || event == "chest") return kGoldColour;
  if (event == "stageEnd") return "#000000";
  return "#777777";
}

// One milestone as drawn. MarkersOf fills in the place, texts and colour; PlaceLabels then decides
// `row` and `leftOfLine`, which DrawMarkers reads.
struct Marker {
  double x = 0;
  std::string label;
  std::string title;  // the whole milestone, shown on hover
  const char* colour = "";
  int row = -1;  // none: no room for its label
  bool leftOfLine = false;
};

// Each label takes the lowest row where it clears the one before it; a
// label with no room left anywhere is thinned out, its line stays. The
// rows taken, at least one.
int PlaceLabels(std::vector<Marker>& markers, double rightEdge) {
  int rows = 1;
  std::array<double, kLabelRows> rowEnds;
  // Minus infinity lets the first label in each row fit wherever it starts.
  rowEnds.fill(-std::numeric_limits<double>::infinity());
  for (Marker& marker : markers) {
    const double width = TextWidth(marker.label);
    // A label that would pass the page's edge goes to the left of its line. With "bag 1" at x 1172
    // it would end near 1206 on a page 1200 wide, so it starts near 1138 instead.
    marker.leftOfLine = marker.x + 3 + width > rightEdge;
    const double left = marker.leftOfLine ? marker.x - 3 - width : marker.x + 3;
    for (int row = 0; row < kLabelRows; ++row) {
      // Only the last label's end is kept for each row, which relies on the markers coming in
      // order of time. Take "bag 1" at x 100, 120 and 140: the first ends at 133.8, the second
      // starts at 123 and goes up to row 1, and the third starts at 143, clear of 133.8 + 8, and
      // is back in row 0.
      if (left < rowEnds[static_cast<std::size_t>(row)] + kLabelPadding) continue;
      marker.row = row;
      rows = std::max(rows, row + 1);
      rowEnds[static_cast<std::size_t>(row)] = left + width;
      break;
    }
  }
  return rows;
}

// Row 0 is the lowest, nearest the panels.
struct LabelBand {
  int rows = 1;
  // With three rows, row 2 has its baseline at 56 and row 0 at 84, so the top row stays put under
  // the title and extra rows grow downwards.
  double Baseline(int row) const { return kLabelBandTop + kLabelRowHeight * (rows - row); }
  double Bottom() const { return Baseline(0); }
};

void DrawMarkers(SvgPage& page, const std::vector<Marker>& markers, const LabelBand& band, double bottom) {
  for (const Marker& marker : markers) {
    // A labelled line starts level with the top of its text; one without a label starts below the
    // whole band, so it does not cross other labels.
    const double top = marker.row >= 0 ? band.Baseline(marker.row) - 10 : band.Bottom() + 4;
    // The group ties the title to both line and label, so hovering over either shows the whole
    // milestone. It is closed after the optional label.
    page.Add("<g><title>" + Escaped(marker.title) + "</title>");
    page.Line(marker.x, top, marker.x, bottom, marker.colour, " stroke-width=\"1.2\" stroke-dasharray=\"4 3\"");
    if (marker.row >= 0) {
      const double x = marker.leftOfLine ? marker.x - 3 : marker.x + 3;
      page.Text(x, band.Baseline(marker.row), marker.label,
                std::string(" font-size=\"11\" fill=\"") + marker.colour + "\"" + kHalo +
                    (marker.leftOfLine ? " text-anchor=\"end\"" : ""));
    }
    page.Add("</g>");
  }
}

// Keeps the milestones' order, which PlaceLabels depends on. `row` and `leftOfLine` stay at their
// defaults here.
std::vector<Marker> MarkersOf(const std::vector<Milestone>& milestones, const TimeAxis& axis) {
  std::vector<Marker> markers;
  for (const Milestone& milestone : milestones) {
    const std::string& event = milestone.entry.event;
    // Sales are ticks and the buff a shaded span.
    if (event == "sale" || event == "buffStart") continue;
    markers.push_back(Marker{axis.X(milestone.time), MilestoneTag(milestone),
                             ClockTime(milestone.time) + "  " + MilestoneText(milestone), MarkerColour(milestone)});
  }
  return markers;
}

// Sales are short ticks standing on the panel's floor, so that many of them do not crowd out the
// labels; each still shows its time and gold on hover.
void DrawSales(SvgPage& page, const std::vector<Milestone>& milestones, const TimeAxis& axis, const Panel& panel) {
  for (const Milestone& milestone : milestones) {
    if (milestone.entry.event != "sale") continue;
    const double x = axis.X(milestone.time);
    page.Add("<g><title>" + Escaped(ClockTime(milestone.time) + "  " + MilestoneText(milestone)) + "</title>");
    page.Line(x, panel.Bottom() - kSaleTickLength, x, panel.Bottom(), kSaleColour, " stroke-width=\"2\"");
    page.Add("</g>");
  }
}

// The sales' tally and the buff's colour, when the run had them.
std::vector<LegendItem> GoldLegend(const ReportInput& input) {
  int count = 0;
  int gold = 0;
  for (const Milestone& milestone : input.milestones) {
    if (milestone.entry.event != "sale") continue;
    ++count;
    gold += MilestoneGold(milestone);
  }
  std::vector<LegendItem> legend;
  if (count > 0) {
    legend.push_back({"sales: " + std::to_string(count) + ", " + std::to_string(gold) + " gold", kSaleColour});
  }
  const bool buffed = std::any_of(input.samples.begin(), input.samples.end(),
                                  [](const TimelineSample& sample) { return sample.buffOn; });
  if (buffed) legend.push_back({"buff", kBuffColour, true});
  return legend;
}

// The first stageEnd counts, even if the run went on into another stage. The time simulated is
// given separately, as it can be longer.
std::string TitleLine(const ReportInput& input) {
  std::string ended = "did not end";
  for (const Milestone& milestone : input.milestones) {
    if (milestone.entry.event == "stageEnd") {
      ended = "ended at " + ClockTime(milestone.time);
      break;
    }
  }
  return input.stage + "  ·  seed " + std::to_string(input.seed) + "  ·  " + ended + "  ·  " +
         ClockTime(input.seconds) + " simulated";
}

struct Panels {
  Panel gold{"gold", 0, 150};
  Panel bag{"bag", 0, 120};
  Panel speed{"walking speed", 0, 80};
  Panel levels{"levels", 0, 100};
};

// Stacks the panels downwards in the order listed. With one label row the band ends at 56, gold
// starts at 90 and levels ends at 642; each further row moves all of them down by 14.
Panels LaidOut(const std::vector<TimelineSample>& samples, const LabelBand& band) {
  Panels panels;
  double top = band.Bottom() + kPanelGap;
  for (Panel* panel : {&panels.gold, &panels.bag, &panels.speed, &panels.levels}) {
    panel->top = top;
    top += panel->height + kPanelGap;
  }
  Scale(panels.gold, Highest(samples, {Gold}), 1);
  // The three bag series share one scale, so fill and ore can be read against the capacity line.
  Scale(panels.bag, Highest(samples, {BagFill, Capacity, Ore}), 1);
  Scale(panels.speed, Highest(samples, {WalkSpeed}), 0.5);
  Scale(panels.levels, Highest(samples, {SpeedLevel, BagLevel, WeaponLevel}), 1);
  return panels;
}

void DrawBuff(SvgPage& page, const std::vector<TimelineSample>& samples, const TimeAxis& axis, const Panels& panels) {
  // A span still open at the end is closed at the axis's end, not at the last sample.
  for (const auto& [from, to] : BuffSpans(samples, axis.seconds)) {
    const double top = panels.gold.top;
    // One rectangle crosses all panels and the gaps between them, which relies on gold being the
    // first panel and levels the last. At least 1 wide, so a buff first seen in the final sample
    // still shows.
    page.Rect(axis.X(from), top, std::max(axis.X(to) - axis.X(from), 1.0), panels.levels.Bottom() - top,
              std::string(" fill=\"") + kBuffColour + "\"");
    page.Text(axis.X(from) + 3, panels.gold.top + 12, "buff", " font-size=\"10\" fill=\"#8a7400\"");
  }
}

// Within the bag panel the filled area goes first; drawn later it would hide the ore and capacity
// lines.
void DrawSeries(SvgPage& page, const ReportInput& input, const TimeAxis& axis, const Panels& panels) {
  const std::vector<TimelineSample>& samples = input.samples;
  StepLine(page, samples, axis, panels.gold, Gold, kGoldColour);
  DrawSales(page, input.milestones, axis, panels.gold);
  StepArea(page, samples, axis, panels.bag, BagFill, kFillColour);
  StepLine(page, samples, axis, panels.bag, Ore, kOreColour);
  StepLine(page, samples, axis, panels.bag, Capacity, kCapacityColour);
  StepLine(page, samples, axis, panels.speed, WalkSpeed, kSpeedColour);
  // A little apart, so levels that agree still show as three lines.
  StepLine(page, samples, axis, panels.levels, SpeedLevel, kSpeedColour, -2);
  StepLine(page, samples, axis, panels.levels, BagLevel, kBagColour);
  StepLine(page, samples, axis, panels.levels, WeaponLevel, kWeaponColour, 2);
}

}  // namespace

std::string RenderReportSvg(const ReportInput& input) {
  TimeAxis axis;
  // The longer of the two, so a last sample taken after the stated length is not squeezed onto the
  // right edge.
  axis.seconds = std::max(input.seconds, input.samples.empty() ? 0.0 : input.samples.back().time);
  // Written as a negation so that NaN is caught along with zero and negative lengths; X divides by
  // this value.
  if (!(axis.seconds > 0)) axis.seconds = 1;
  std::vector<Marker> markers = MarkersOf(input.milestones, axis);
  // Labels may reach the page's edge at 1200, past the panels' edge at 1172. The call also writes
  // each marker's row, so it has to come before the markers are drawn.
  const LabelBand band{PlaceLabels(markers, axis.right + kRight)};
  const Panels panels = LaidOut(input.samples, band);
  const std::vector<double> ticks = TimeTicks(axis.seconds);
  const double height = panels.levels.Bottom() + kAxisHeight;

  SvgPage page;
  page.Add("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  page.Add("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kWidth) + "\" height=\"" + Num(height) +
           "\" viewBox=\"0 0 " + Num(kWidth) + " " + Num(height) + "\" font-family=\"sans-serif\" fill=\"" +
           kTextColour + "\">");
  // A background of its own, as an SVG page is otherwise transparent and the dark text could
  // vanish on a dark viewer.
  page.Rect(0, 0, kWidth, height, " fill=\"#ffffff\"");
  page.Text(kLeft, kTitleBaseline, TitleLine(input), " font-size=\"16\" font-weight=\"bold\"");
  DrawBuff(page, input.samples, axis, panels);
  DrawFrame(page, axis, panels.gold, ticks, GoldLegend(input));
  DrawFrame(page, axis, panels.bag, ticks,
            {{"pieces in the bag", kFillColour, true}, {"capacity", kCapacityColour}, {"ore", kOreColour}});
  DrawFrame(page, axis, panels.speed, ticks, {{"units a second, without the buff", kSpeedColour}});
  DrawFrame(page, axis, panels.levels, ticks,
            {{"speed", kSpeedColour}, {"bag", kBagColour}, {"weapon", kWeaponColour}});
  // The frames stay, with scales of one step, and the curves draw nothing for an empty list.
  // Milestones can exist without samples, so markers and sale ticks are still drawn.
  if (input.samples.empty()) {
    page.Text(axis.left + 8, panels.gold.top + 40, "no game state in this stage: nothing to draw",
              " font-size=\"12\" fill=\"#666\"");
  }
  DrawSeries(page, input, axis, panels);
  DrawMarkers(page, markers, band, panels.levels.Bottom());
  DrawTimeAxis(page, axis, panels.levels.Bottom(), ticks);
  page.Add("</svg>");
  return page.Markup();
}

}  // namespace runner
