// SPDX-License-Identifier: GPL-3.0-or-later
#include "magnetics/catalogue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>
#include <unordered_set>

#include "magnetics/geometry.h"

#ifndef KORVANE_CATALOGUE_INSTALL_DIR
#define KORVANE_CATALOGUE_INSTALL_DIR ""
#endif
#ifndef KORVANE_CATALOGUE_SOURCE_DIR
#define KORVANE_CATALOGUE_SOURCE_DIR ""
#endif

namespace magnetics {

double Tolerance::value() const {
  if (minimum && maximum) return (*minimum + *maximum) / 2;
  if (nominal) return *nominal;
  if (minimum) return *minimum;
  if (maximum) return *maximum;
  return NAN;
}

namespace {

struct FamilyRow {
  std::string_view mas;
  Family family;
  std::string_view name;
};
constexpr FamilyRow kFamilies[] = {
    {"e", Family::E, "E"},       {"planarE", Family::PlanarE, "E (planar)"},
    {"efd", Family::Efd, "EFD"}, {"etd", Family::Etd, "ETD"},
    {"er", Family::Er, "ER"},    {"planarER", Family::PlanarEr, "ER (planar)"},
    {"eq", Family::Eq, "EQ"},    {"ep", Family::Ep, "EP"},
    {"pq", Family::Pq, "PQ"},    {"rm", Family::Rm, "RM"},
    {"p", Family::P, "P"},       {"t", Family::Toroid, "T"},
    {"u", Family::U, "U"},
};

static_assert(std::size(kFamilies) == std::size(kAllFamilies), "every family has its MAS name and its own name");

template <class Item>
const Tolerance* findLetter(const Item& item, std::string_view letter) {
  for (const auto& [l, t] : item.dimensions)
    if (l == letter) return &t;
  return nullptr;
}

// The reader of one file: tab-separated rows under '#' comments and a line
// of column names, which must be exactly the expected ones.
class Table {
 public:
  Table(std::string file, std::string_view text, std::vector<std::string_view> columns)
      : file_(std::move(file)), text_(text), columns_(std::move(columns)) {
    if (text_.find('\0') != std::string_view::npos) fail(0, "holds a NUL byte: not a text file");
    if (text_.size() >= 3 && text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
    bool header = false;
    std::optional<long> counted;
    while (next()) {
      if (counted && !line_.empty()) fail(lineNo_, "text after the closing \"# rows\" line");
      if (line_.starts_with("# rows: ")) {
        const std::string_view n = line_.substr(8);
        long v = -1;
        auto [ptr, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
        if (ec != std::errc() || ptr != n.data() + n.size() || v < 0)
          fail(lineNo_, "\"" + std::string(line_) + "\" does not count the rows");
        if (static_cast<std::size_t>(v) != rows_.size())
          fail(lineNo_, "holds " + std::to_string(rows_.size()) + " rows where its last line says " +
                            std::to_string(v) + ": the file is damaged");
        counted = v;
        continue;
      }
      if (line_.empty() || line_.front() == '#') continue;
      if (!header) {
        if (split(line_) != columns_) fail(lineNo_, "the column names are not " + joined());
        header = true;
        continue;
      }
      rows_.push_back({lineNo_, split(line_)});
      if (rows_.back().fields.size() != columns_.size())
        fail(lineNo_, std::to_string(rows_.back().fields.size()) + " fields where " + std::to_string(columns_.size()) +
                          " are expected (" + joined() + ")");
    }
    if (!header) fail(0, "is empty or has no line of column names (" + joined() + ")");
    if (!counted) fail(lineNo_, "ends without its closing \"# rows: N\" line: the file is cut short or damaged");
  }
  struct Row {
    int line;
    std::vector<std::string_view> fields;
  };
  const std::vector<Row>& rows() const { return rows_; }
  [[noreturn]] void fail(int line, const std::string& why) const {
    throw CatalogueError(file_ + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + why);
  }
  const std::string& file() const { return file_; }

 private:
  bool next() {
    if (pos_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    line_ = text_.substr(pos_, end - pos_);
    if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
    pos_ = end + 1;
    ++lineNo_;
    return true;
  }
  static std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> out;
    for (;;) {
      std::size_t tab = line.find('\t');
      out.push_back(line.substr(0, tab));
      if (tab == std::string_view::npos) return out;
      line.remove_prefix(tab + 1);
    }
  }
  std::string joined() const {
    std::string s;
    for (std::string_view c : columns_) s += (s.empty() ? "" : ", ") + std::string(c);
    return s;
  }
  std::string file_;
  std::string_view text_;
  std::vector<std::string_view> columns_;
  std::vector<Row> rows_;
  std::string_view line_;
  std::size_t pos_ = 0;
  int lineNo_ = 0;
};

// Field parsers; each names the column in its message.
class Fields {
 public:
  Fields(const Table& table, const Table::Row& row) : table_(table), row_(row) {}
  [[noreturn]] void fail(const std::string& why) const { table_.fail(row_.line, why); }
  std::string_view operator[](std::size_t i) const { return row_.fields[i]; }

  std::string name(std::size_t i, const char* column) const {
    std::string_view v = row_.fields[i];
    if (v.empty()) fail(std::string(column) + " is empty");
    return std::string(v);
  }
  double number(std::string_view text, const std::string& what) const {
    double v = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (text.empty() || ec != std::errc() || ptr != last || !std::isfinite(v))
      fail(what + ": not a number \"" + std::string(text) + "\"");
    return v;
  }
  std::optional<double> optionalNumber(std::string_view text, const std::string& what) const {
    if (text.empty()) return std::nullopt;
    return number(text, what);
  }
  // "min,nom,max" with any of them empty; sizes are positive.
  Tolerance tolerance(std::string_view text, const std::string& what, bool mayBeSigned = false) const {
    std::string_view parts[3];
    for (int i = 0; i < 3; ++i) {
      std::size_t comma = text.find(',');
      if ((comma == std::string_view::npos) != (i == 2)) fail(what + ": not minimum,nominal,maximum");
      parts[i] = text.substr(0, comma);
      text.remove_prefix(i == 2 ? text.size() : comma + 1);
    }
    Tolerance t{optionalNumber(parts[0], what + " minimum"), optionalNumber(parts[1], what + " nominal"),
                optionalNumber(parts[2], what + " maximum")};
    if (!t.minimum && !t.nominal && !t.maximum) fail(what + ": no value");
    if (!mayBeSigned)
      for (const std::optional<double>& v : {t.minimum, t.nominal, t.maximum})
        if (v && *v < 0) fail(what + ": negative size");
    // Limits that contradict each other, as MAS holds a few, would make the
    // IEC mean a size that is none of them. A maximum of 0 under a positive
    // minimum bounds nothing (RM 12's and RM 14A's hole H, "2.0 to 0 mm"):
    // it is left out, and the minimum is the one limit. A minimum above the
    // maximum: with a nominal, the limit on the wrong side of it is the
    // fault (U 30/25/16's D, "145 mm" for 14.5 beside 14.9 and 15.3 mm), so
    // it is left out; without one the two are swapped (E 80/38/20's C).
    if (!mayBeSigned && t.minimum && t.maximum && *t.maximum == 0 && *t.minimum > 0) t.maximum.reset();
    if (t.minimum && t.maximum && *t.minimum > *t.maximum) {
      if (t.nominal) {
        if (*t.nominal < *t.minimum) t.minimum.reset();
        if (*t.nominal > *t.maximum) t.maximum.reset();
      } else {
        std::swap(t.minimum, t.maximum);
      }
    }
    return t;
  }
  // "A=min,nom,max;B=..." Letters are unique; EFD's K is an offset and may be negative.
  std::vector<std::pair<std::string, Tolerance>> dimensions(std::size_t i) const {
    std::vector<std::pair<std::string, Tolerance>> out;
    std::string_view text = row_.fields[i];
    if (text.empty()) fail("no dimensions");
    while (!text.empty()) {
      std::size_t semi = text.find(';');
      std::string_view item = text.substr(0, semi);
      text.remove_prefix(semi == std::string_view::npos ? text.size() : semi + 1);
      std::size_t eq = item.find('=');
      if (eq == std::string_view::npos || eq == 0) fail("dimension \"" + std::string(item) + "\" is not LETTER=values");
      std::string letter(item.substr(0, eq));
      for (const auto& [l, t] : out)
        if (l == letter) fail("dimension " + letter + " twice");
      out.emplace_back(letter, tolerance(item.substr(eq + 1), "dimension " + letter, letter == "K"));
    }
    return out;
  }
  std::vector<TemperaturePoint> points(std::size_t i, const char* column) const {
    std::vector<TemperaturePoint> out;
    std::string_view text = row_.fields[i];
    while (!text.empty()) {
      std::size_t bar = text.find('|');
      std::string_view item = text.substr(0, bar);
      text.remove_prefix(bar == std::string_view::npos ? text.size() : bar + 1);
      std::size_t colon = item.find(':');
      if (colon == std::string_view::npos) fail(std::string(column) + ": \"" + std::string(item) + "\" is not T:value");
      TemperaturePoint p{number(item.substr(0, colon), std::string(column) + " temperature"),
                         number(item.substr(colon + 1), std::string(column) + " value")};
      if (!(p.value > 0)) fail(std::string(column) + ": " + std::string(item) + " is not positive");
      if (!out.empty() && !(p.temperatureC > out.back().temperatureC))
        fail(std::string(column) + ": temperatures not rising");
      out.push_back(p);
    }
    return out;
  }

 private:
  const Table& table_;
  const Table::Row& row_;
};

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CatalogueError(path.string() + ": cannot be read (missing or not permitted)");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw CatalogueError(path.string() + ": cannot be read");
  return text.str();
}

std::vector<Shape> readShapes(const Table& t) {
  std::vector<Shape> out;
  std::unordered_set<std::string> names;
  for (const Table::Row& r : t.rows()) {
    Fields f(t, r);
    Shape s;
    s.name = f.name(0, "name");
    std::optional<Family> fam = familyFromMas(f[1]);
    if (!fam) f.fail("unknown family \"" + std::string(f[1]) + "\"");
    s.family = *fam;
    if (!f[2].empty()) {
      double sub = f.number(f[2], "subtype");
      if (sub != std::floor(sub) || sub < 1 || sub > 9) f.fail("subtype \"" + std::string(f[2]) + "\" is not 1-9");
      s.subtype = static_cast<int>(sub);
    }
    for (std::string_view a = f[3]; !a.empty();) {
      std::size_t bar = a.find('|');
      std::string_view alias = a.substr(0, bar);
      if (alias.empty()) f.fail("an empty alias");
      s.aliases.emplace_back(alias);
      a.remove_prefix(bar == std::string_view::npos ? a.size() : bar + 1);
    }
    s.dimensions = f.dimensions(4);
    if (!names.insert(s.name).second) f.fail("shape \"" + s.name + "\" twice");
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<Material> readMaterials(const Table& t) {
  std::vector<Material> out;
  std::unordered_set<std::string> names;
  for (const Table::Row& r : t.rows()) {
    Fields f(t, r);
    Material m;
    m.name = f.name(0, "name");
    m.manufacturer = f[1];
    m.family = f[2];
    m.composition = f[3];
    m.curieC = f.optionalNumber(f[4], "curieC");
    m.initialPermeability = f.points(5, "initialPermeability");
    m.saturationT = f.points(6, "saturationT");
    for (std::string_view s = f[7]; !s.empty();) {
      std::size_t bar = s.find('|');
      std::string_view item = s.substr(0, bar);
      s.remove_prefix(bar == std::string_view::npos ? s.size() : bar + 1);
      double v[8];
      for (int i = 0; i < 8; ++i) {
        std::size_t colon = item.find(':');
        if ((colon == std::string_view::npos) != (i == 7))
          f.fail("steinmetz: a range is not fmin:fmax:k:alpha:beta:ct0:ct1:ct2");
        v[i] = f.number(item.substr(0, colon), "steinmetz");
        item.remove_prefix(i == 7 ? item.size() : colon + 1);
      }
      if (!(v[1] > v[0]) || v[0] < 0) f.fail("steinmetz: the frequency range is empty");
      if (!(v[2] > 0)) f.fail("steinmetz: k is not positive");
      m.steinmetz.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
    }
    if (!names.insert(m.name).second) f.fail("material \"" + m.name + "\" twice");
    out.push_back(std::move(m));
  }
  return out;
}

std::vector<Wire> readWires(const Table& t) {
  std::vector<Wire> out;
  std::unordered_set<std::string> names;
  for (const Table::Row& r : t.rows()) {
    Fields f(t, r);
    Wire w;
    w.name = f.name(0, "name");
    if (f[1] == "round")
      w.kind = WireKind::Round;
    else if (f[1] == "litz")
      w.kind = WireKind::Litz;
    else
      f.fail("kind \"" + std::string(f[1]) + "\" is neither round nor litz");
    w.standard = f[2];
    w.standardName = f[3];
    std::string_view ins = f[4];
    auto count = [&](std::string_view text) {
      double v = f.number(text, "insulation");
      if (v != std::floor(v) || v < 0 || v > 99) f.fail("insulation: a count of \"" + std::string(text) + "\"");
      return static_cast<int>(v);
    };
    if (ins.starts_with("enamel:")) {
      w.insulation = Insulation::Enamel;
      w.grade = count(ins.substr(7));
    } else if (ins.starts_with("insulated:")) {
      std::string_view rest = ins.substr(10);
      w.layers = count(rest.substr(0, rest.find(':')));
      w.insulation = w.layers == 3 ? Insulation::TripleInsulated : Insulation::Insulated;
    } else if (ins.starts_with("served:")) {
      w.insulation = Insulation::Served;
      w.layers = count(ins.substr(7));
    } else if (ins == "bare") {
      w.insulation = Insulation::Bare;
    } else {
      w.insulation = Insulation::Other;
    }
    double n = f.number(f[5], "conductors");
    if (n != std::floor(n) || n < 1 || n > 1e6) f.fail("conductors \"" + std::string(f[5]) + "\" is not a count");
    w.conductors = static_cast<int>(n);
    w.conductorDiameterM = f.tolerance(f[6], "conductorDiameterM");
    w.outerDiameterM = f.tolerance(f[7], "outerDiameterM");
    if (!(w.conductorDiameterM.value() > 0)) f.fail("conductorDiameterM is zero");
    if (!(w.outerDiameterForBuildM() > 0)) f.fail("outerDiameterM is zero");
    if (!names.insert(w.name).second) f.fail("wire \"" + w.name + "\" twice");
    out.push_back(std::move(w));
  }
  return out;
}

std::vector<Bobbin> readBobbins(const Table& t, const std::vector<Shape>& shapes) {
  std::vector<Bobbin> out;
  std::unordered_set<std::string> names, shapeNames;
  for (const Shape& s : shapes) shapeNames.insert(s.name);
  for (const Table::Row& r : t.rows()) {
    Fields f(t, r);
    Bobbin b;
    b.name = f.name(0, "name");
    b.shape = f.name(1, "shape");
    if (!shapeNames.count(b.shape)) f.fail("shape \"" + b.shape + "\" is not in shapes.tsv");
    b.family = f.name(2, "family");
    b.manufacturer = f[3];
    b.dimensions = f.dimensions(4);
    if (!names.insert(b.name).second) f.fail("bobbin \"" + b.name + "\" twice");
    out.push_back(std::move(b));
  }
  return out;
}

std::optional<double> interpolate(const std::vector<TemperaturePoint>& points, double temperatureC) {
  if (points.empty() || !std::isfinite(temperatureC)) return std::nullopt;
  if (temperatureC < points.front().temperatureC || temperatureC > points.back().temperatureC) return std::nullopt;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const TemperaturePoint &a = points[i], &b = points[i + 1];
    if (temperatureC <= b.temperatureC)
      return a.value + (b.value - a.value) * (temperatureC - a.temperatureC) / (b.temperatureC - a.temperatureC);
  }
  return points.back().value;  // one point, at exactly that temperature
}

}  // namespace

std::optional<Family> familyFromMas(std::string_view mas) {
  for (const FamilyRow& r : kFamilies)
    if (r.mas == mas) return r.family;
  return std::nullopt;
}

std::string_view familyName(Family family) {
  for (const FamilyRow& r : kFamilies)
    if (r.family == family) return r.name;
  return "?";
}

const Tolerance* Shape::dimension(std::string_view letter) const { return findLetter(*this, letter); }
const Tolerance* Bobbin::dimension(std::string_view letter) const { return findLetter(*this, letter); }

std::optional<double> Material::saturationAt(double temperatureC) const {
  return saturationFluxAt(saturationT, temperatureC);
}
std::optional<double> Material::initialPermeabilityAt(double temperatureC) const {
  return interpolate(initialPermeability, temperatureC);
}

bool isStockSize(const Wire& w) {
  if (w.kind == WireKind::Litz) return true;
  const std::string_view name = w.standardName;
  if (name.ends_with(" AWG")) return name.find('.') == std::string_view::npos;
  if (w.standard != "IEC 60317" || !w.conductorDiameterM.nominal) return true;
  // IEC 60317-0-1 Table 1, R 20 column, in µm.
  static constexpr int kPreferredUm[] = {
      10,  12,  14,  16,   18,   20,   22,   25,   28,   32,   36,   40,   45,   50,   56,   63,   71,   80,
      90,  100, 112, 125,  140,  160,  180,  200,  224,  250,  280,  315,  355,  400,  450,  500,  560,  630,
      710, 800, 900, 1000, 1120, 1250, 1400, 1600, 1800, 2000, 2240, 2500, 2800, 3150, 3550, 4000, 4500, 5000};
  const double um = *w.conductorDiameterM.nominal * 1e6;
  for (int d : kPreferredUm)
    if (std::fabs(um - d) < 0.5) return true;
  return false;
}

double Wire::outerDiameterForBuildM() const {
  if (outerDiameterM.maximum) return *outerDiameterM.maximum;
  if (outerDiameterM.nominal) return *outerDiameterM.nominal;
  return outerDiameterM.minimum.value_or(0);
}

double Wire::copperAreaM2() const {
  const double d = conductorDiameterM.value();
  return conductors * std::numbers::pi * d * d / 4;
}

std::string searchKey(std::string_view name) {
  std::string key;
  key.reserve(name.size());
  for (char c : name)
    if (c != ' ' && c != '\t') key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  // The leading letters name the family; fold the names of the same shapes.
  std::size_t letters = 0;
  while (letters < key.size() && std::isalpha(static_cast<unsigned char>(key[letters]))) ++letters;
  const std::string prefix = key.substr(0, letters);
  if (prefix == "ee" || prefix == "ef" || prefix == "ei")
    key.replace(0, 2, "e");  // EE 25, EF 25, EI 25 -> e25
  else if (prefix == "eer")
    key.replace(0, 3, "er");  // EER 28 -> er28
  else if (prefix == "r")
    key[0] = 't';  // R 40/24/16 -> t40/24/16
  return key;
}

Catalogue Catalogue::fromTexts(std::string_view shapes, std::string_view materials, std::string_view wires,
                               std::string_view bobbins) {
  Catalogue c;
  c.shapes_ = readShapes(Table("shapes.tsv", shapes, {"name", "family", "subtype", "aliases", "dimensions"}));
  c.materials_ = readMaterials(Table(
      "materials.tsv", materials,
      {"name", "manufacturer", "family", "composition", "curieC", "initialPermeability", "saturationT", "steinmetz"}));
  c.wires_ = readWires(Table("wires.tsv", wires,
                             {"name", "kind", "standard", "standardName", "insulation", "conductors",
                              "conductorDiameterM", "outerDiameterM"}));
  c.bobbins_ =
      readBobbins(Table("bobbins.tsv", bobbins, {"name", "shape", "family", "manufacturer", "dimensions"}), c.shapes_);
  c.index();
  return c;
}

Catalogue Catalogue::read(const std::filesystem::path& folder) {
  const std::string shapes = readFile(folder / "shapes.tsv");
  const std::string materials = readFile(folder / "materials.tsv");
  const std::string wires = readFile(folder / "wires.tsv");
  const std::string bobbins = readFile(folder / "bobbins.tsv");
  try {
    return fromTexts(shapes, materials, wires, bobbins);
  } catch (const CatalogueError& e) {
    throw CatalogueError((folder / "").string() + e.what());  // the message starts with the file's name
  }
}

void Catalogue::index() {
  shapeKeys_.clear();
  areas_.clear();
  for (const Shape& s : shapes_) {
    std::vector<std::string> keys{searchKey(s.name)};
    for (const std::string& a : s.aliases) keys.push_back(searchKey(a));
    shapeKeys_.push_back(std::move(keys));
    try {
      areas_.push_back(computeGeometry(s).effective.areaM2);
    } catch (const GeometryError&) {
      areas_.push_back(std::nullopt);
    }
  }
}

const std::vector<std::optional<double>>& Catalogue::effectiveAreasM2() const { return areas_; }

const Shape* Catalogue::shape(std::string_view nameOrAlias) const {
  for (const Shape& s : shapes_)
    if (s.name == nameOrAlias) return &s;
  const std::string key = searchKey(nameOrAlias);
  for (std::size_t i = 0; i < shapes_.size(); ++i)
    for (const std::string& k : shapeKeys_[i])
      if (k == key) return &shapes_[i];
  return nullptr;
}

const Material* Catalogue::material(std::string_view name) const {
  for (const Material& m : materials_)
    if (m.name == name) return &m;
  return nullptr;
}

const Wire* Catalogue::wire(std::string_view name) const {
  for (const Wire& w : wires_)
    if (w.name == name) return &w;
  return nullptr;
}

std::vector<const Bobbin*> Catalogue::bobbinsFor(const Shape& shape) const {
  std::vector<const Bobbin*> out;
  for (const Bobbin& b : bobbins_)
    if (b.shape == shape.name) out.push_back(&b);
  return out;
}

std::vector<std::size_t> Catalogue::findShapes(std::string_view query, std::optional<double> aeMinM2,
                                               std::optional<double> aeMaxM2) const {
  const std::string key = searchKey(query);
  std::vector<std::size_t> starts, contains;
  for (std::size_t i = 0; i < shapes_.size(); ++i) {
    if (aeMinM2 || aeMaxM2) {
      if (!areas_[i]) continue;
      if (aeMinM2 && *areas_[i] < *aeMinM2) continue;
      if (aeMaxM2 && *areas_[i] > *aeMaxM2) continue;
    }
    bool begins = false, inside = false;
    for (const std::string& k : shapeKeys_[i]) {
      std::size_t at = k.find(key);
      if (at == 0) begins = true;
      if (at != std::string::npos) inside = true;
    }
    if (begins)
      starts.push_back(i);
    else if (inside)
      contains.push_back(i);
  }
  starts.insert(starts.end(), contains.begin(), contains.end());
  return starts;
}

std::filesystem::path defaultCatalogueFolder() {
  if (const char* env = std::getenv("KORVANE_CATALOGUE_DIR"); env && *env) return env;
  std::error_code ec;
  auto holds = [&](const std::filesystem::path& dir) { return std::filesystem::exists(dir / "shapes.tsv", ec); };
  // Beside the program as installed (bin/../share/korvane/catalogue), wherever
  // the package put it: the Debian package installs under /usr, a build under
  // its own prefix.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) {
    const std::filesystem::path beside = exe.parent_path().parent_path() / "share" / "korvane" / "catalogue";
    if (holds(beside)) return beside;
  }
  const std::filesystem::path installed = KORVANE_CATALOGUE_INSTALL_DIR;
  if (!installed.empty() && holds(installed)) return installed;
  return KORVANE_CATALOGUE_SOURCE_DIR;
}

void LazyCatalogue::load() const {
  std::call_once(once_, [this] {
    try {
      catalogue_ = std::make_unique<Catalogue>(Catalogue::read(folder_));
    } catch (const CatalogueError& e) {
      error_ = std::string("The core catalogue cannot be used: ") + e.what();
    } catch (const std::exception& e) {
      error_ = std::string("The core catalogue cannot be read from ") + folder_.string() + ": " + e.what();
    }
    loaded_ = true;
  });
}

const Catalogue* LazyCatalogue::get() const {
  load();
  return catalogue_.get();
}

const std::string& LazyCatalogue::error() const {
  load();
  return error_;
}

}  // namespace magnetics
