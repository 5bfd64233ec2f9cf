// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue reader: the shipped files, damaged ones, the search, and
// the materials' and wires' figures against their makers'.
#include "magnetics/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>

#include "magnetics/geometry.h"

namespace {

using namespace magnetics;

const Catalogue& shipped() {
  static const Catalogue catalogue = Catalogue::read(KORVANE_TEST_CATALOGUE_DIR);
  return catalogue;
}

const std::string kShapesHead = "# test\nname\tfamily\tsubtype\taliases\tdimensions\n";
const std::string kMaterialsHead =
    "name\tmanufacturer\tfamily\tcomposition\tcurieC\tinitialPermeability\tsaturationT\tsteinmetz\n";
const std::string kWiresHead =
    "name\tkind\tstandard\tstandardName\tinsulation\tconductors\tconductorDiameterM\touterDiameterM\n";
const std::string kBobbinsHead = "name\tshape\tfamily\tmanufacturer\tdimensions\n";
const std::string kShape =
    "E 13/7/4\te\t\tEF 12.6\tA=0.0122,,0.0131;B=0.0064,,;C=0.00355,,;D=0.00465,,;E=0.0092,,;F=0.00355,,\n";
const std::string kMaterial =
    "N87\tTDK\tN\tMnZn\t210\t20:2208|30:2409\t25:0.49525|100:0.3898\t1:100000:13824:1.19:2.63:0.0098:0.000148:7.1e-"
    "07\n";
const std::string kWire =
    "Round 0.5 - Grade 2\tround\tIEC 60317\t0.5 mm\tenamel:2\t1\t0.000495,0.0005,0.000505\t0.000545,,0.000566\n";
const std::string kBobbin =
    "Bobbin E13\tE 13/7/4\te\t\tc=0.0036,,;e=0.0093,,;f=0.0036,,;k=0.0093,,;l2=0.0085,,;s1=0.0004,,;s2=0.0004,,\n";

// A file as the script writes it: the rows under the header counted on a
// closing "# rows: N" line.
std::string closed(const std::string& text) {
  int lines = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '#') ++lines;
    start = end + 1;
  }
  return text + "# rows: " + std::to_string(std::max(lines - 1, 0)) + "\n";
}

struct Damaged {
  const char* what;
  std::string shapes, materials, wires, bobbins;
  const char* message;  // exactly what the reader says
};

// One row per fault the reader must name; each replaces one file of a good set.
const Damaged kDamaged[] = {
    {"empty file", "", kMaterialsHead + kMaterial, kWiresHead + kWire, kBobbinsHead + kBobbin,
     "shapes.tsv: is empty or has no line of column names (name, family, subtype, aliases, dimensions)"},
    {"wrong columns", "name\tfamily\n", kMaterialsHead + kMaterial, kWiresHead + kWire, kBobbinsHead + kBobbin,
     "shapes.tsv:1: the column names are not name, family, subtype, aliases, dimensions"},
    {"short row", kShapesHead + "E 13/7/4\te\n", kMaterialsHead, kWiresHead, kBobbinsHead,
     "shapes.tsv:3: 2 fields where 5 are expected (name, family, subtype, aliases, dimensions)"},
    {"bad number", kShapesHead + "E 1\te\t\t\tA=0.01,1,2x,\n", kMaterialsHead, kWiresHead, kBobbinsHead,
     "shapes.tsv:3: dimension A: not minimum,nominal,maximum"},
    {"bad number 2", kShapesHead + "E 1\te\t\t\tA=0.01,1.2x,\n", kMaterialsHead, kWiresHead, kBobbinsHead,
     "shapes.tsv:3: dimension A nominal: not a number \"1.2x\""},
    {"negative size", kShapesHead + "E 1\te\t\t\tA=-0.01,,\n", kMaterialsHead, kWiresHead, kBobbinsHead,
     "shapes.tsv:3: dimension A: negative size"},
    {"infinite", kShapesHead + "E 1\te\t\t\tA=,inf,\n", kMaterialsHead, kWiresHead, kBobbinsHead,
     "shapes.tsv:3: dimension A nominal: not a number \"inf\""},
    {"unknown family", kShapesHead + "X 1\txx\t\t\tA=0.01,,\n", kMaterialsHead, kWiresHead, kBobbinsHead,
     "shapes.tsv:3: unknown family \"xx\""},
    {"empty name", kShapesHead + "\te\t\t\tA=0.01,,\n", kMaterialsHead, kWiresHead, kBobbinsHead,
     "shapes.tsv:3: name is empty"},
    {"letter twice", kShapesHead + "E 1\te\t\t\tA=0.01,,;A=0.02,,\n", kMaterialsHead, kWiresHead, kBobbinsHead,
     "shapes.tsv:3: dimension A twice"},
    {"no value", kShapesHead + "E 1\te\t\t\tA=,,\n", kMaterialsHead, kWiresHead, kBobbinsHead,
     "shapes.tsv:3: dimension A: no value"},
    {"shape twice", kShapesHead + kShape + kShape, kMaterialsHead, kWiresHead, kBobbinsHead,
     "shapes.tsv:4: shape \"E 13/7/4\" twice"},
    {"NUL byte", kShapesHead + std::string("E 1\te\t\t\tA=0.01,,\0\n", 18), kMaterialsHead, kWiresHead, kBobbinsHead,
     "shapes.tsv: holds a NUL byte: not a text file"},
    {"bad subtype", kShapesHead + "RM 1\trm\t0.5\t\tA=0.01,,\n", kMaterialsHead, kWiresHead, kBobbinsHead,
     "shapes.tsv:3: subtype \"0.5\" is not 1-9"},
    {"saturation not rising", kShapesHead, kMaterialsHead + "M\t\t\t\t\t\t100:0.4|25:0.5\t\n", kWiresHead, kBobbinsHead,
     "materials.tsv:2: saturationT: temperatures not rising"},
    {"saturation zero", kShapesHead, kMaterialsHead + "M\t\t\t\t\t\t25:0\t\n", kWiresHead, kBobbinsHead,
     "materials.tsv:2: saturationT: 25:0 is not positive"},
    {"steinmetz short", kShapesHead, kMaterialsHead + "M\t\t\t\t\t\t25:0.5\t1:2:3\n", kWiresHead, kBobbinsHead,
     "materials.tsv:2: steinmetz: a range is not fmin:fmax:k:alpha:beta:ct0:ct1:ct2"},
    {"steinmetz range empty", kShapesHead, kMaterialsHead + "M\t\t\t\t\t\t25:0.5\t9:2:3:1:2:1:0:0\n", kWiresHead,
     kBobbinsHead, "materials.tsv:2: steinmetz: the frequency range is empty"},
    {"wire kind", kShapesHead, kMaterialsHead, kWiresHead + "W\tfoil\t\t\tbare\t1\t,1e-3,\t,1e-3,\n", kBobbinsHead,
     "wires.tsv:2: kind \"foil\" is neither round nor litz"},
    {"wire strands", kShapesHead, kMaterialsHead, kWiresHead + "W\tlitz\t\t\tbare\t0\t,1e-4,\t,1e-3,\n", kBobbinsHead,
     "wires.tsv:2: conductors \"0\" is not a count"},
    {"wire diameter zero", kShapesHead, kMaterialsHead, kWiresHead + "W\tround\t\t\tbare\t1\t,0,\t,1e-3,\n",
     kBobbinsHead, "wires.tsv:2: conductorDiameterM is zero"},
    {"bobbin of no shape", kShapesHead, kMaterialsHead, kWiresHead, kBobbinsHead + kBobbin,
     "bobbins.tsv:2: shape \"E 13/7/4\" is not in shapes.tsv"},
};

class DamagedTest : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedTest, NamesFileLineAndFault) {
  const Damaged& d = GetParam();
  try {
    Catalogue::fromTexts(closed(d.shapes), closed(d.materials), closed(d.wires), closed(d.bobbins));
    FAIL() << d.what << ": read without an error";
  } catch (const CatalogueError& e) {
    EXPECT_EQ(std::string(e.what()), d.message) << d.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Reader, DamagedTest, ::testing::ValuesIn(kDamaged));

// A file cut short, or with rows added or lost, is known by its closing line.
TEST(Reader, ClosingLine) {
  struct Row {
    std::string shapes;
    const char* message;
  } rows[] = {
      {kShapesHead + kShape,
       "shapes.tsv:3: ends without its closing \"# rows: N\" line: the file is cut short or damaged"},
      {kShapesHead + kShape + "# rows: 2\n",
       "shapes.tsv:4: holds 1 rows where its last line says 2: the file is damaged"},
      {kShapesHead + kShape + "# rows: x\n", "shapes.tsv:4: \"# rows: x\" does not count the rows"},
      {kShapesHead + "# rows: 0\n" + kShape, "shapes.tsv:4: text after the closing \"# rows\" line"},
  };
  for (const Row& r : rows) {
    try {
      Catalogue::fromTexts(r.shapes, closed(kMaterialsHead), closed(kWiresHead), closed(kBobbinsHead));
      FAIL() << r.message;
    } catch (const CatalogueError& e) {
      EXPECT_EQ(std::string(e.what()), r.message);
    }
  }
}

TEST(Reader, AGoodSetReads) {
  const Catalogue c =
      Catalogue::fromTexts(closed(kShapesHead + kShape), closed("\xEF\xBB\xBF" + kMaterialsHead + kMaterial),
                           closed(kWiresHead + kWire + "\r\n"), closed(kBobbinsHead + kBobbin));
  ASSERT_EQ(c.shapes().size(), 1u);
  EXPECT_EQ(c.shapes()[0].aliases, std::vector<std::string>{"EF 12.6"});
  EXPECT_DOUBLE_EQ(c.shapes()[0].dimension("A")->value(), 0.01265);
  EXPECT_EQ(c.materials().size(), 1u);
  EXPECT_EQ(c.wires().size(), 1u);
  EXPECT_EQ(c.bobbinsFor(c.shapes()[0]).size(), 1u);
}

// Reading the folder: a missing or damaged file is named with its path.
TEST(Reader, Folder) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "korvane_catalogue_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  auto write = [&](const char* name, const std::string& text) { std::ofstream(dir / name, std::ios::binary) << text; };
  write("shapes.tsv", closed(kShapesHead + kShape));
  write("materials.tsv", closed(kMaterialsHead + kMaterial));
  write("wires.tsv", closed(kWiresHead + kWire));
  try {
    Catalogue::read(dir);
    FAIL();
  } catch (const CatalogueError& e) {
    EXPECT_EQ(std::string(e.what()), (dir / "bobbins.tsv").string() + ": cannot be read (missing or not permitted)");
  }
  write("bobbins.tsv", closed(kBobbinsHead + "Bobbin X\tE 13/7/4\te\t\tl2=oops\n"));
  try {
    Catalogue::read(dir);
    FAIL();
  } catch (const CatalogueError& e) {
    EXPECT_EQ(std::string(e.what()), (dir / "bobbins.tsv").string() + ":2: dimension l2: not minimum,nominal,maximum");
  }
  write("bobbins.tsv", closed(kBobbinsHead + kBobbin));
  EXPECT_EQ(Catalogue::read(dir).shapes().size(), 1u);

  // Read on first use only, and a failure is kept as a message.
  const LazyCatalogue missing(dir / "nowhere");
  EXPECT_FALSE(missing.loaded());
  EXPECT_EQ(missing.get(), nullptr);
  EXPECT_TRUE(missing.loaded());
  EXPECT_EQ(missing.error(), "The core catalogue cannot be used: " + (dir / "nowhere" / "shapes.tsv").string() +
                                 ": cannot be read (missing or not permitted)");
  const LazyCatalogue good(dir);
  EXPECT_FALSE(good.loaded());
  ASSERT_NE(good.get(), nullptr);
  EXPECT_TRUE(good.error().empty());
  std::filesystem::remove_all(dir);
}

TEST(Reader, DefaultFolder) {
  // A test runs from the build tree, so the source tree's folder is found,
  // unless the environment names one.
  EXPECT_TRUE(std::filesystem::exists(defaultCatalogueFolder() / "shapes.tsv")) << defaultCatalogueFolder();
  setenv("KORVANE_CATALOGUE_DIR", "/somewhere/else", 1);
  EXPECT_EQ(defaultCatalogueFolder(), std::filesystem::path("/somewhere/else"));
  unsetenv("KORVANE_CATALOGUE_DIR");
}

// Every line of the shipped files is one item; a truncated copy of a shipped
// file fails on its last line, never quietly.
TEST(Reader, ShippedFiles) {
  const Catalogue& c = shipped();
  EXPECT_GT(c.shapes().size(), 700u);
  EXPECT_GT(c.materials().size(), 100u);
  EXPECT_GT(c.wires().size(), 3000u);
  EXPECT_GT(c.bobbins().size(), 400u);
  std::ifstream in(std::filesystem::path(KORVANE_TEST_CATALOGUE_DIR) / "shapes.tsv", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string cut = text.substr(0, text.size() - 20);
  const int lines = static_cast<int>(std::count(cut.begin(), cut.end(), '\n')) + 1;
  try {
    Catalogue::fromTexts(cut, closed(kMaterialsHead), closed(kWiresHead), closed(kBobbinsHead));
    FAIL() << "a truncated file read";
  } catch (const CatalogueError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("shapes.tsv:" + std::to_string(lines) + ": ", 0), 0u) << e.what();
  }
}

TEST(Search, Keys) {
  struct Row {
    const char* typed;
    const char* key;
  } rows[] = {
      {"E 25/13/7", "e25/13/7"}, {"EE25", "e25"},     {"ee 25", "e25"},   {"EF 25", "e25"},
      {"EI 25", "e25"},          {"EFD 25", "efd25"}, {"EER 28", "er28"}, {"R 40/24/16", "t40/24/16"},
      {"  etd\t29 ", "etd29"},   {"RM 6-S", "rm6-s"}, {"", ""},           {"25/13", "25/13"},
  };
  for (const Row& r : rows) EXPECT_EQ(searchKey(r.typed), r.key) << r.typed;
}

std::vector<std::string> names(const std::vector<std::size_t>& found) {
  std::vector<std::string> out;
  for (std::size_t i : found) out.push_back(shipped().shapes()[i].name);
  return out;
}

bool has(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

TEST(Search, ByNameOrAlias) {
  struct Row {
    const char* typed;
    const char* first;  // the shape that must come first
    const char* alsoFound;
  } rows[] = {
      {"E 25/13/7", "E 25/13/7", "E 25/13/7"},    {"e25/13/7", "E 25/13/7", "E 25/13/7"},
      {"EE25", "E 25/13/7", "E 25/13/11"},        {"ee 25/13", "E 25/13/7", "E 25/13/11"},
      {"EF 25", "E 25/13/7", "E 25/13/7"},        // alias
      {"etd29", "ETD 29/16/10", "ETD 29/16/10"},  // alias "ETD 29"
      {"PQ 20/16", "PQ 20/16", "PQ 20/16"},       {"rm8", "RM 8", "RM 8/I"},
      {"R 40/24/16", "T 40/24/16", "T 40/24/16"},  // toroids' R names
      {"eer 28l", "ER 28/17/11", "ER 28L"},        // "ER 28L" is also an alias of ER 28/17/11
  };
  for (const Row& r : rows) {
    const std::vector<std::string> found = names(shipped().findShapes(r.typed));
    ASSERT_FALSE(found.empty()) << r.typed;
    EXPECT_EQ(found.front(), r.first) << r.typed;
    EXPECT_TRUE(has(found, r.alsoFound)) << r.typed;
  }
  EXPECT_EQ(shipped().findShapes("").size(), shipped().shapes().size());
  EXPECT_TRUE(shipped().findShapes("no such core").empty());
  // Inside a name as well as at its start, those at the start first.
  const std::vector<std::string> inside = names(shipped().findShapes("13/7/4"));
  EXPECT_TRUE(has(inside, "E 13/7/4"));
  // Exact lookups.
  ASSERT_NE(shipped().shape("EE13/7/4"), nullptr);
  EXPECT_EQ(shipped().shape("EE13/7/4")->name, "E 13/7/4");
  ASSERT_NE(shipped().shape("E 25"), nullptr);  // "EF 25" is an alias of E 25/13/7
  EXPECT_EQ(shipped().shape("E 25")->name, "E 25/13/7");
  EXPECT_EQ(shipped().shape("E 26"), nullptr);
}

TEST(Search, ByArea) {
  const auto& areas = shipped().effectiveAreasM2();
  const std::vector<std::size_t> found = shipped().findShapes("", 50e-6, 60e-6);
  ASSERT_FALSE(found.empty());
  for (std::size_t i : found) {
    ASSERT_TRUE(areas[i]);
    EXPECT_GE(*areas[i], 50e-6);
    EXPECT_LE(*areas[i], 60e-6);
  }
  const std::vector<std::string> n = names(found);
  EXPECT_TRUE(has(n, "E 25/13/7"));      // 51.8 mm²
  EXPECT_FALSE(has(n, "ETD 29/16/10"));  // 76.5 mm²
  const std::vector<std::string> etd = names(shipped().findShapes("ETD", 70e-6, std::nullopt));
  EXPECT_TRUE(has(etd, "ETD 29/16/10"));
  EXPECT_FALSE(has(etd, "ETD 24/15/9"));
  EXPECT_TRUE(shipped().findShapes("", 1.0, 0.5).empty());
}

// TDK's N87 datasheet: Bs 490 mT at 25 °C and 390 mT at 100 °C (MAS holds
// 495 and 390); Ferroxcube's 3C95: 530 and 410 mT, μi 3000 at 25 °C.
TEST(Materials, SaturationAndPermeability) {
  const Material* n87 = shipped().material("N87");
  ASSERT_NE(n87, nullptr);
  EXPECT_NEAR(*n87->saturationAt(25), 0.490, 0.006);
  EXPECT_NEAR(*n87->saturationAt(100), 0.390, 0.001);
  EXPECT_NEAR(*n87->saturationAt(62.5), (0.49525 + 0.3898) / 2, 1e-12);  // linear between the maker's points
  EXPECT_FALSE(n87->saturationAt(150));                                  // not given, not made up
  EXPECT_FALSE(n87->saturationAt(NAN));
  EXPECT_EQ(n87->saturationAt(-40), n87->saturationAt(25));  // colder: the coldest figure, which understates
  ASSERT_EQ(n87->steinmetz.size(), 3u);
  EXPECT_EQ(n87->steinmetz[0].maximumFrequencyHz, 100e3);
  EXPECT_EQ(n87->steinmetz[1].minimumFrequencyHz, 100e3);
  const Material* c95 = shipped().material("3C95");
  ASSERT_NE(c95, nullptr);
  EXPECT_EQ(c95->manufacturer, "Ferroxcube");
  EXPECT_NEAR(*c95->saturationAt(25), 0.530, 1e-9);
  EXPECT_NEAR(*c95->saturationAt(100), 0.410, 1e-9);
  EXPECT_NEAR(*c95->initialPermeabilityAt(25), 3000, 30);
  // Every shipped ferrite has its saturation at 25 °C.
  int at100 = 0;
  for (const Material& m : shipped().materials()) {
    EXPECT_TRUE(m.saturationAt(25)) << m.name;
    at100 += m.saturationAt(100).has_value();
  }
  EXPECT_GT(at100, 120);
}

// The makers' own figures beyond their usual 25 and 100 °C points, against
// a line through those two (magnetics/saturation.h): it overstates them, so
// the catalogue gives nothing above a material's hottest point, and between
// points the chord, which lies at or below the maker's curve.
TEST(Materials, SaturationIsNotCarriedPastTheHottestPoint) {
  struct Case {
    const char* name;
    double farC;    // the maker's hottest point
    double makerT;  // its figure there
    double lineT;   // the line through 25 and 100 °C, taken out to farC
  } cases[] = {
      {"3C99", 200, 0.32, 0.45 + (0.45 - 0.50) / 75 * 100},  // Ferroxcube: 500, 450, 320 mT
      {"96", 140, 0.33, 0.415 + (0.415 - 0.54) / 75 * 40},   // Fair-Rite: 540, 415, 330 mT
      {"3C92", 140, 0.40, 0.46 + (0.46 - 0.54) / 75 * 40},   // Ferroxcube: 540, 460, 400 mT
  };
  for (const Case& c : cases) {
    const Material* m = shipped().material(c.name);
    ASSERT_NE(m, nullptr) << c.name;
    EXPECT_NEAR(*m->saturationAt(c.farC), c.makerT, 1e-9) << c.name;
    EXPECT_GT(c.lineT, c.makerT * 1.04) << c.name;  // a line would overstate by 4 % or more
    // The same points but the hottest: nothing past 100 °C.
    std::vector<TemperaturePoint> cut(m->saturationT.begin(), m->saturationT.end() - 1);
    EXPECT_FALSE(saturationFluxAt(cut, c.farC)) << c.name;
    EXPECT_FALSE(saturationFluxAt(cut, 100.01)) << c.name;
    EXPECT_NEAR(*saturationFluxAt(cut, 100), m->saturationT[cut.size() - 1].value, 0) << c.name;
  }
}

// The sizes the trade keeps: whole AWG and IEC 60317-0-1's R 20 diameters.
TEST(Wires, StockSizes) {
  const struct {
    const char* name;
    bool stock;
  } cases[] = {
      {"Round 41.0 - Single Build", true}, {"Round 41.5 - Single Build", false},
      {"Round 23.5 - Heavy Build", false}, {"Round 0.071 - Grade 1", true},
      {"Round 0.07 - Grade 1", false},     {"Round 0.475 - Grade 1", false},
      {"Round 0.5 - Grade 1", true},       {"Round 0.56 - Grade 2", true},
      {"Round 0.053 - Grade 1", false},    {"Litz 60x0.355 - Grade 2 - Single Served", true},
  };
  for (const auto& c : cases) {
    const Wire* w = shipped().wire(c.name);
    ASSERT_NE(w, nullptr) << c.name;
    EXPECT_EQ(isStockSize(*w), c.stock) << c.name;
  }
  // The R 20 series of ISO 3 (1.00, 1.12 ... 9.00 per decade) as IEC 60317
  // prints it, from 0.010 to 5.000 mm: 54 grade 1 sizes, each in the catalogue.
  int stock = 0;
  for (const Wire& w : shipped().wires())
    if (w.standard == "IEC 60317" && w.kind == WireKind::Round && w.insulation == Insulation::Enamel && w.grade == 1)
      stock += isStockSize(w);
  EXPECT_EQ(stock, 54);
}

// MAGNETICS.md §7 quotes these outer diameters from MAS (IEC 60317 grade 2,
// and a triple-insulated 24 AWG of 0.511 mm copper and 0.663 mm overall).
TEST(Wires, Diameters) {
  const Wire* g2 = shipped().wire("Round 0.5 - Grade 2");
  ASSERT_NE(g2, nullptr);
  EXPECT_EQ(g2->insulation, Insulation::Enamel);
  EXPECT_EQ(g2->grade, 2);
  EXPECT_DOUBLE_EQ(g2->conductorDiameterM.value(), 0.5e-3);
  EXPECT_DOUBLE_EQ(g2->outerDiameterForBuildM(), 0.566e-3);
  EXPECT_NEAR(g2->copperAreaM2(), std::numbers::pi * 0.25e-6 / 4, 1e-15);
  const Wire* tiw = shipped().wire("Round T24A01TXXX-1");
  ASSERT_NE(tiw, nullptr);
  EXPECT_EQ(tiw->insulation, Insulation::TripleInsulated);
  EXPECT_EQ(tiw->standardName, "24 AWG");
  EXPECT_DOUBLE_EQ(tiw->conductorDiameterM.value(), 0.511e-3);
  EXPECT_DOUBLE_EQ(tiw->outerDiameterForBuildM(), 0.663e-3);
  const Wire* litz = shipped().wire("Litz 120x0.15 - Grade 2 - Single Served");
  ASSERT_NE(litz, nullptr);
  EXPECT_EQ(litz->kind, WireKind::Litz);
  EXPECT_EQ(litz->conductors, 120);
  EXPECT_EQ(litz->insulation, Insulation::Served);
  EXPECT_NEAR(litz->copperAreaM2(), 120 * std::numbers::pi * 0.15e-3 * 0.15e-3 / 4, 1e-12);
  EXPECT_DOUBLE_EQ(litz->outerDiameterForBuildM(), 2.592e-3);
}

}  // namespace

// Limits that contradict each other, read as the makers' drawings mean them
// (the IEC mean of contradictory limits is a size that is none of them).
struct Contradiction {
  const char* name;
  const char* text;  // min,nom,max as the file holds it
  std::optional<double> minimum, nominal, maximum;
  double value;
};

void PrintTo(const Contradiction& c, std::ostream* os) { *os << c.name; }

class ContradictionTest : public ::testing::TestWithParam<Contradiction> {};

TEST_P(ContradictionTest, ReadsAsTheDrawingMeansIt) {
  const Contradiction& c = GetParam();
  const std::string row =
      "X 1\te\t\t\tA=0.01,,;B=0.005,,;C=0.004,,;D=0.003,,;E=0.007,,;F=" + std::string(c.text) + "\n";
  const Catalogue cat =
      Catalogue::fromTexts(closed(kShapesHead + row), closed(kMaterialsHead), closed(kWiresHead), closed(kBobbinsHead));
  const Tolerance* f = cat.shapes().front().dimension("F");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->minimum, c.minimum);
  EXPECT_EQ(f->nominal, c.nominal);
  EXPECT_EQ(f->maximum, c.maximum);
  EXPECT_NEAR(f->value(), c.value, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Reader, ContradictionTest,
    ::testing::Values(
        // Consistent limits stay as they are: the mean.
        Contradiction{"consistent", "0.002,,0.003", 0.002, std::nullopt, 0.003, 0.0025},
        // RM 12's hole (MAS line 8): "minimum 2.0, maximum 0 mm" is "≥ 2.0 mm", not 1.0 mm.
        Contradiction{"zeroMaximum", "0.002,,0", 0.002, std::nullopt, std::nullopt, 0.002},
        // U 30/25/16's D (MAS line 323): 145 mm beside 14.9 and 15.3 mm is a slip; 14.9 mm.
        Contradiction{"minimumAboveNominal", "0.145,0.0149,0.0153", std::nullopt, 0.0149, 0.0153, 0.0149},
        Contradiction{"maximumBelowNominal", "0.0145,0.0149,0.0015", 0.0145, 0.0149, std::nullopt, 0.0149},
        // E 80/38/20's C (MAS line 140): 21.4 to 20.2 mm, swapped; mean 20.8 mm.
        Contradiction{"swapped", "0.0214,,0.0202", 0.0202, std::nullopt, 0.0214, 0.0208}),
    [](const ::testing::TestParamInfo<Contradiction>& i) { return std::string(i.param.name); });

// U 30/25/16 with D = 14.9 mm (the nominal; MAS's minimum of 145 mm is a
// slip) by the U pair's sections (MAGNETICS.md §1.2), by hand from the means
// A 31.3, B 25.3, C 16.2, E ≥ 10.0 mm: p = s = (A − E)/2 = 10.65,
// h = B − D = 10.4, q = C. Legs 2 × (29.8 mm, 172.53 mm²), yokes (20.0,
// 168.48), corners 2 × (π/4 · 21.05 = 16.533, 170.505): C1 = 0.65808 mm⁻¹,
// C2 = 0.0038442 mm⁻³, le = C1²/C2 = 112.66 mm, Ae = C1/C2 = 171.19 mm²,
// Amin = 168.48 mm² (the yokes). Read with the mean of 145 and 15.3 mm,
// D = 80 mm exceeds B and the yokes have no area: no figures at all.
TEST(Reader, ContradictoryLimitsOfTheShippedCatalogue) {
  const Shape* u = shipped().shape("U 30/25/16");
  ASSERT_TRUE(u);
  EXPECT_DOUBLE_EQ(u->dimension("D")->value(), 0.0149);
  const CoreGeometry g = computeGeometry(*u);
  EXPECT_NEAR(g.effective.lengthM * 1e3, 112.66, 0.01);
  EXPECT_NEAR(g.effective.areaM2 * 1e6, 171.19, 0.01);
  EXPECT_NEAR(g.effective.minAreaM2 * 1e6, 168.48, 0.01);
  const Shape* rm = shipped().shape("RM 12");
  ASSERT_TRUE(rm);
  EXPECT_DOUBLE_EQ(rm->dimension("H")->value(), 0.002);
}
