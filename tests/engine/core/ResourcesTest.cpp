/*
 * Exercises the resource loader on files written to a temporary asset root: templates, records,
 * references, overrides, and a wide range of bad input. The fixture registers a component and a
 * record type, writes the project settings and points the loader at the folder; a test then adds
 * its own files, loads or instantiates them, and compares both the resulting objects and the
 * captured log. The log matters as much as the result, since a fault in content is expected to
 * give one line that says where it is. The last test reads and writes plain records as JSON text,
 * without files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestWorld;

enum class Mood { Calm, Angry = 5 };
// The value 5 differs from the position in the list, so confusing the two would show.
ENGINE_ENUM(Mood, {"Calm", 0}, {"Angry", 5});

namespace {

class TuningRecord : public Asset {
public:
    float speed = 1;
    std::vector<int> steps;
    // Lets two records point at each other, which the loader has to resolve without loading for
    // ever.
    std::shared_ptr<TuningRecord> next;
    void Fields(FieldVisitor& v) override {
        v("speed", speed);
        v("steps", steps);
        v("next", next);
    }
};

struct Point {
    glm::vec3 at{0};
    std::string label;
    void Fields(FieldVisitor& v) {
        v("at", at);
        v("label", label);
    }
};

// Has fields of many kinds for the loader to fill: numbers, a flag, text, a colour, an enum, a
// rotation, a list of records, references to an object and a component, and a shared asset. The
// defaults are what a field must still hold when its value in the file is refused.
class Door : public Behaviour {
public:
    float speed = 2;
    int count = 3;
    bool open = false;
    std::string label = "door";
    Color tint = Color::White();
    Mood mood = Mood::Calm;
    glm::quat turn{1, 0, 0, 0};
    std::vector<Point> points;
    Ref<GameObject> target;
    Ref<Door> partner;
    std::shared_ptr<TuningRecord> tuning;
    // Absent from Fields, so no file can set it. Awake stores in it whether the partner reference
    // was already resolved at that moment.
    bool awakeSawPartner = false;

    void Fields(FieldVisitor& v) override {
        v("speed", speed);
        v("count", count);
        v("open", open);
        v("label", label);
        v("tint", tint);
        v("mood", mood);
        v("turn", turn);
        v("points", points);
        v("target", target);
        v("partner", partner);
        v("tuning", tuning);
    }
    void Awake() override { awakeSawPartner = static_cast<bool>(partner); }
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The names given here are the ones the "type" entries in the files use, so both types are
        // registered before anything is loaded.
        TypeRegistry::RegisterComponent<Door>("Door");
        TypeRegistry::RegisterAsset<TuningRecord>("TuningRecord");
        dir.Write("ProjectSettings/Project.json", R"({"firstScene": "Main"})");
        // A layer's number is its position in this list, so "Ground" is 3 and the blank names
        // merely hold places.
        dir.Write("ProjectSettings/Tags.json", R"({"layers": ["Default", "", "", "Ground"], "tags": ["Player"]})");
        world.runtime.GetResources().SetRoot(dir.Path());
    }
    // Declared before the world and so destroyed after it: the folder outlives the resources that
    // read from it.
    TempDir dir;
    TestWorld world;
};

TEST_F(ResourcesTest, TemplateFieldsReferencesAndOverrides) {
    // Fast and Slow name each other as "next", which makes a cycle between two files.
    dir.Write("Datas/Fast.json", R"({"type": "TuningRecord", "speed": 9, "steps": [1, 2], "next": "@Datas/Slow"})");
    dir.Write("Datas/Slow.json", R"({"type": "TuningRecord", "speed": 0.5, "next": "@Datas/Fast"})");
    // Inside a template, references go by id: "#left/Door" means the Door on the object with id
    // "left", and "#right" means the object itself. The tag, layer and position set here must
    // survive in the template built on this one.
    dir.Write("Prefabs/Gate.json", R"({"type": "Template", "root": {
        "name": "Gate", "tag": "Player", "layer": "Ground", "position": [1, 2, 3], "rotation": [0, 90, 0],
        "components": [{"type": "Door", "speed": 4.5, "count": 7, "open": true, "label": "main",
                        "tint": "#FF000080", "mood": "Angry", "partner": "#left/Door", "target": "#right",
                        "points": [{"at": [1, 0, 0], "label": "a"}, {"label": "b"}], "tuning": "@Datas/Fast"}],
        "children": [
          {"id": "left", "name": "Left", "components": [{"type": "Door"}]},
          {"id": "right", "name": "Right", "active": false}
        ]}})");
    // The root is an instance of Gate with its own name and scale. The overrides find a child by
    // its name, "Left", not by the id "left" that references use.
    dir.Write("Prefabs/BigGate.json", R"({"type": "Template", "root": {
        "template": "@Prefabs/Gate", "name": "BigGate", "scale": 2,
        "overrides": {"": {"Door": {"speed": 8}}, "Left": {"Door": {"label": "west"}, "GameObject": {"active": false}}}}})");

    LogCapture log;
    GameObject* gate = Resources::Instantiate("Prefabs/BigGate");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(log.Problems(), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_EQ(gate->Name(), "BigGate");
    EXPECT_EQ(gate->Tag(), "Player");
    EXPECT_EQ(gate->Layer(), 3);
    EXPECT_NEAR(gate->GetTransform().LocalScale().x, 2, 1e-6);
    EXPECT_NEAR(glm::distance(gate->GetTransform().Position(), glm::vec3(1, 2, 3)), 0, 1e-5);
    // A turn of 90 degrees about y takes the forward axis from +z to +x.
    EXPECT_NEAR(glm::distance(gate->GetTransform().Forward(), glm::vec3(1, 0, 0)), 0, 1e-5);

    Door* door = gate->GetComponent<Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_FLOAT_EQ(door->speed, 8) << "override wins";
    // Fields that no override mentions keep Gate's values: count stays 7 and label stays "main",
    // while speed goes from 4.5 to 8.
    EXPECT_EQ(door->count, 7);
    EXPECT_TRUE(door->open);
    EXPECT_EQ(door->label, "main");
    // The last pair of "#FF000080" is the alpha: hex 80 is 128 of 255.
    EXPECT_NEAR(door->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(door->mood, Mood::Angry);
    ASSERT_EQ(door->points.size(), 2u);
    EXPECT_EQ(door->points[0].at, glm::vec3(1, 0, 0));
    // The second point gives just a label, so a list entry may leave fields out.
    EXPECT_EQ(door->points[1].label, "b");
    ASSERT_TRUE(door->target);
    EXPECT_EQ(door->target->Name(), "Right");
    ASSERT_TRUE(door->partner);
    // Reading the overridden label through the reference shows that it leads to the child of this
    // instance.
    EXPECT_EQ(door->partner->label, "west");
    EXPECT_TRUE(door->awakeSawPartner) << "references are resolved before Awake";
    EXPECT_FALSE(door->partner->GetGameObject().ActiveSelf());
    ASSERT_TRUE(door->tuning);
    EXPECT_FLOAT_EQ(door->tuning->speed, 9);
    EXPECT_EQ(door->tuning->steps, (std::vector<int>{1, 2}));
    ASSERT_TRUE(door->tuning->next);
    // Compares pointers: going from Fast to Slow and on must arrive at the same Fast object, not
    // at a second copy.
    EXPECT_EQ(door->tuning->next->next, door->tuning) << "records that refer to each other load once";
}

// One faulty file and the log text it must cause. A null `file` means that the content is too long
// to write out and is generated in the loop, chosen by `what`.
struct BadCase {
    const char* what;
    const char* file;         // content of Prefabs/Bad.json
    const char* expected;     // fragment of the single log line
};

TEST_F(ResourcesTest, BadContentGivesOneLineNamingTheFileObjectAndField) {
    // The faults range from the whole file down to a single number in a list. The expected text
    // narrows in the same way, from the file to the object, the component, the field and the
    // index, as in 'points[0].at' at [1].
    const BadCase cases[] = {
        {"malformed JSON", R"({"type": "Template", "root": {)", "Prefabs/Bad.json: malformed JSON"},
        {"no type", R"({"root": {}})", "Prefabs/Bad.json: an asset file needs a \"type\""},
        {"unknown asset type", R"({"type": "Wizard"})", "unknown asset type 'Wizard'"},
        {"unknown component",
         R"({"type": "Template", "root": {"name": "A", "components": [{"type": "Nope"}]}})",
         "object 'A': unknown component type 'Nope'"},
        {"wrong field kind",
         R"({"type": "Template", "root": {"name": "A", "components": [{"type": "Door", "speed": "fast"}]}})",
         "object 'A' component 'Door' field 'speed': expected a number"},
        {"wrong element kind",
         R"({"type": "Template", "root": {"name": "A", "components": [{"type": "Door", "points": [{"at": [1, 2]}]}]}})",
         "field 'points[0].at': expected a list of 3 numbers"},
        {"unknown enum value",
         R"({"type": "Template", "root": {"name": "A", "components": [{"type": "Door", "mood": "Sad"}]}})",
         "field 'mood': unknown value 'Sad'"},
        {"dangling reference",
         R"({"type": "Template", "root": {"name": "A", "components": [{"type": "Door", "target": "#ghost"}]}})",
         "field 'target': no object '#ghost'"},
        {"missing asset",
         R"({"type": "Template", "root": {"name": "A", "components": [{"type": "Door", "tuning": "@Datas/None"}]}})",
         "field 'tuning': no asset 'Datas/None'"},
        {"unknown field",
         R"({"type": "Template", "root": {"name": "A", "components": [{"type": "Door", "sped": 1}]}})",
         "field 'sped': unknown field"},
        {"bad colour",
         R"({"type": "Template", "root": {"name": "A", "components": [{"type": "Door", "tint": "#GG0000"}]}})",
         "field 'tint': not a colour"},
        {"unknown tag", R"({"type": "Template", "root": {"name": "A", "tag": "Dragon"}})",
         "unknown tag 'Dragon'"},
        // Past the limits of outside input: one line, and the rest of the file still loads.
        {"nested too deep", nullptr, "Prefabs/Bad.json: nested deeper than 128 levels"},
        {"number beyond a double",
         R"({"type": "Template", "root": {"name": "A", "components": [{"type": "Door", "speed": -1e400, "count": 4}]}})",
         "field 'speed': number out of range"},
        {"number beyond a float",
         R"({"type": "Template", "root": {"name": "A", "components": [{"type": "Door", "speed": 1e300}]}})",
         "field 'speed': number out of range for this field"},
        {"whole number beyond an int",
         R"({"type": "Template", "root": {"name": "A", "components": [{"type": "Door", "count": 1e300}]}})",
         "field 'count': integer out of range"},
        {"vector element beyond a float",
         R"({"type": "Template", "root": {"name": "A", "components": [{"type": "Door", "points": [{"at": [0, 1e39, 0]}]}]}})",
         "field 'points[0].at': number out of range for this field at [1]"},
        {"over-long string", nullptr,
         "field 'label': string of 20000 bytes is longer than the 16384-byte limit"},
        {"far position", R"({"type": "Template", "root": {"name": "A", "position": [0, 0, -2e5]}})",
         "object 'A': position is more than 100000 m"},
        {"layer that is a deep list", nullptr, "unknown layer (a list)"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        world.runtime.GetResources().SetRoot(dir.Path());  // clears the cache
        std::string file = c.file ? c.file : "";
        // One level more than the 128 that the message names.
        if (c.what == std::string("nested too deep")) file = std::string(129, '[') + std::string(129, ']');
        // The label alone is over the limit, 20000 bytes against 16384, while the JSON around it
        // is valid.
        if (c.what == std::string("over-long string")) {
            file =
                R"({"type": "Template", "root": {"name": "A", "components": [{"type": "Door", "label": ")" +
                std::string(20000, 'x') + R"("}]}})";
        }
        // A hundred levels stay within the nesting limit, so the file parses and the fault is left
        // for the layer check to find. Its message says "a list" and does not print the value.
        if (c.what == std::string("layer that is a deep list")) {
            file = R"({"type": "Template", "root": {"name": "A", "layer": )" + std::string(100, '[') +
                   std::string(100, ']') + "}}";
        }
        dir.Write("Prefabs/Bad.json", file);
        LogCapture log;
        GameObject* go = Resources::Instantiate("Prefabs/Bad");
        // Some faults still leave an object behind; it is destroyed here so that it does not stay
        // in the world for the next case.
        if (go) GameObject::DestroyImmediate(go);
        // Lines about a resource not found are taken out of the count, so exactly one other
        // problem has to remain, and the next check makes sure it is the expected one.
        int missingLines = log.Count("resource not found");
        EXPECT_EQ(log.Problems() - missingLines, 1) << (log.Lines().empty() ? "(nothing logged)" : log.Lines()[0].text);
        EXPECT_EQ(log.Count(c.expected), 1) << (log.Lines().empty() ? "(nothing logged)" : log.Lines()[0].text);
    }
}

// Objects nest at most 100 deep, counted through template instances, and a chain of templates
// that are each other's root ends instead of recursing for ever.
TEST_F(ResourcesTest, DeepTemplatesAreCutWithTheTemplateNamed) {
    // Wraps `leaf` in `levels` nested objects: chain(2, leaf) is an object whose child has the
    // leaf as its child.
    auto chain = [](int levels, const std::string& leaf) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
        text += leaf;
        for (int i = 0; i < levels; ++i) text += "]}";
        return text;
    };
    dir.Write("Prefabs/Deep.json",
              R"({"type": "Template", "root": )" + chain(60, R"({"name": "leaf"})") + "}");
    // Deep alone has 61 objects in a line, which is allowed. Placed under 50 more it makes 111, so
    // the limit of 100 is passed inside Deep, and that is the template the log must name.
    dir.Write("Prefabs/Deeper.json",
              R"({"type": "Template", "root": )" + chain(50, R"({"template": "@Prefabs/Deep"})") + "}");
    // Each of the two takes its root from the other, so neither ever reaches an object of its own.
    dir.Write("Prefabs/CycleA.json", R"({"type": "Template", "root": {"template": "@Prefabs/CycleB"}})");
    dir.Write("Prefabs/CycleB.json", R"({"type": "Template", "root": {"template": "@Prefabs/CycleA"}})");
    LogCapture log;
    GameObject* go = Resources::Instantiate("Prefabs/Deeper");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(log.Count("Prefabs/Deep.json: objects under"), 1);
    EXPECT_EQ(log.Count("nest deeper than 100 levels"), 1);
    EXPECT_EQ(log.Problems(), 1);
    GameObject::DestroyImmediate(go);
    auto cycle = Resources::Load<Template>("Prefabs/CycleA");
    ASSERT_NE(cycle, nullptr);
    // With no real root to be found, the name falls back to a default and there is no component to
    // read.
    EXPECT_EQ(cycle->RootName(), "GameObject");
    Door door;
    EXPECT_FALSE(cycle->ReadRootComponent(door));
}

// Files the loader must not read: too big, not a regular file, or a link out of the asset root.
TEST_F(ResourcesTest, UnreadableFilesAreRefusedWithoutBlocking) {
    // 17 << 20 bytes are 17 MB, one more than the limit.
    dir.Write("Datas/Big.json",
              R"({"type": "TuningRecord", "pad": ")" + std::string(17 << 20, 'x') + R"("})");
    // Opening a FIFO in the plain way waits for a writer, and none ever comes here, so a loader
    // that did so would hang the test.
    ASSERT_EQ(mkfifo(dir.File("Datas/Pipe.json").c_str(), 0600), 0);
    TempDir outside;
    std::string secret = outside.Write("Secret.json", R"({"type": "TuningRecord", "speed": 3})");
    // Three kinds of link: Link leads to a real file outside the root, Loop points at itself, and
    // Again points at the folder it lies in, so a walk that followed it would go round and round.
    std::filesystem::create_symlink(secret, dir.File("Datas/Link.json"));
    std::filesystem::create_symlink("Loop.json", dir.File("Datas/Loop.json"));
    std::filesystem::create_directory_symlink(".", dir.File("Datas/Again"));
    // The reason in the Loop case is the system's own text for a link that cannot be resolved.
    const std::pair<const char*, const char*> cases[] = {
        {"Datas/Big", "Datas/Big.json: is 17 MB, more than the 16 MB limit"},
        {"Datas/Pipe", "resource 'Datas/Pipe' refused: not a regular file"},
        {"Datas/Link", "resource 'Datas/Link' refused: a symbolic link leading outside the asset root"},
        {"Datas/Loop", "resource 'Datas/Loop' refused: Too many levels of symbolic links"},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(Resources::LoadAny(path), nullptr);
        EXPECT_EQ(log.Problems(), 1);
        EXPECT_EQ(log.Count(expected), 1) << (log.Lines().empty() ? "(nothing logged)" : log.Lines()[0].text);
    }
    // The listing the validator walks names the bad links instead of throwing.
    LogCapture log;
    // Listing meets the same links without loading them, and words its messages differently. Link
    // is reported and also has to be missing from the list.
    std::vector<std::string> listed = world.runtime.GetResources().ListAssets();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "Datas/Link"), 0);
    EXPECT_EQ(log.Count("Datas/Link.json: a symbolic link leading outside the asset root"), 1);
    EXPECT_EQ(log.Count("Datas/Loop.json: a symbolic link that leads nowhere"), 1);
    EXPECT_EQ(log.Count("Datas/Again: a symbolic link to a folder; the assets behind it are not checked"), 1);
}

TEST_F(ResourcesTest, FieldWithBadValueKeepsItsDefault) {
    // The bad value comes before the good one, so this also shows that reading goes on after a
    // fault: speed keeps its default of 2 and count becomes 9.
    dir.Write("Prefabs/Half.json", R"({"type": "Template", "root": {"components": [{"type": "Door", "speed": "x", "count": 9}]}})");
    LogCapture log;
    GameObject* go = Resources::Instantiate("Prefabs/Half");
    ASSERT_NE(go, nullptr);
    EXPECT_FLOAT_EQ(go->GetComponent<Door>()->speed, 2);
    EXPECT_EQ(go->GetComponent<Door>()->count, 9);
}

TEST_F(ResourcesTest, PathsStayInsideTheAssetRoot) {
    dir.Write("Prefabs/Ok.json", R"({"type": "Template", "root": {}})");
    // Absolute paths, steps to a parent folder, a drive letter, backslashes and doubled slashes
    // are refused for their form alone. "Prefabs//Ok" shows it: on disk it would lead to the file
    // just written.
    for (const char* bad : {"/etc/passwd", "../secret", "Prefabs/../../x", "Prefabs//Ok", "C:/x", "Prefabs\\Ok", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Resources::IsSafePath(bad));
        LogCapture log;
        EXPECT_EQ(Resources::LoadAny(bad), nullptr);
        // A refused path is reported once, not a second time as a missing resource.
        EXPECT_EQ(log.Problems(), 1);
    }
    EXPECT_TRUE(Resources::IsSafePath("Prefabs/Ok"));
    EXPECT_NE(Resources::LoadAny("Prefabs/Ok"), nullptr);
}

TEST_F(ResourcesTest, PlainRecordsRoundTripThroughJson) {
    // The quote inside the label has to be escaped on writing and restored on reading.
    Point p{{1.5f, -2, 3}, "x\"y"};
    std::string text = ToJson(p);
    Point back;
    EXPECT_TRUE(FromJson(text, back));
    EXPECT_EQ(back.at, p.at);
    EXPECT_EQ(back.label, p.label);
    Point untouched{{7, 7, 7}, "keep"};
    // Text that is not JSON and JSON with the wrong kind of value both return false, and the
    // position must keep its old value through both attempts.
    EXPECT_FALSE(FromJson("{not json", untouched));
    EXPECT_FALSE(FromJson(R"({"at": "nope"})", untouched));
    EXPECT_EQ(untouched.at, glm::vec3(7, 7, 7));
}

}  // namespace
