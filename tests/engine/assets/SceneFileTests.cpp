/*
 * Checks scene files end to end: loading, hook order over many frames, saving, templates, bound
 * event listeners and error reports. Most tests build objects from a fixture file, a template or
 * inline JSON, act on their Linker and HookProbe components, and compare the fields or the saved
 * text. HookProbe writes each hook call to a journal shared by the process, which gives the order
 * of events across objects. The table of broken files checks that a failed load reports one exact
 * problem and adds nothing to the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/assets/SceneFile.h"
#include "engine/core/AssetPaths.h"
#include "engine/runtime/World.h"
#include "tests/engine/assets/TestComponents.h"

namespace engine {
namespace {

using testing::HookProbe;
using testing::Linker;

// The leading :: is needed because inside this namespace plain testing finds the engine's own test
// helpers first.
class SceneFileTest : public ::testing::Test {
protected:
    // Component types have to be registered before a scene can name them. The root is taken from
    // the working directory, so the tests must run where tests/fixtures can be found. Setting it
    // again for each test also undoes the change made by the broken-file cases, and clearing the
    // journal drops lines left by earlier tests.
    void SetUp() override {
        testing::RegisterTestComponents();
        AssetPaths::SetRoot(std::filesystem::current_path() / "tests/fixtures");
        HookProbe::Journal().clear();
    }
    // Templates are cached beyond a single test, so the cache is emptied to make the next test
    // read its files again.
    void TearDown() override { Template::ClearCache(); }
    std::vector<std::string>& journal() { return HookProbe::Journal(); }
    // Picks out one object's lines in their original order. The dot is part of the match, so
    // "Root" does not also take in names that merely begin with it.
    std::vector<std::string> JournalOf(const std::string& prefix) {
        std::vector<std::string> lines;
        std::copy_if(journal().begin(), journal().end(), std::back_inserter(lines),
                     [&](const std::string& line) { return line.starts_with(prefix + "."); });
        return lines;
    }
    World world;
};

TEST_F(SceneFileTest, HooksOfALoadedSceneRunInOrderOverAHundredFrames) {
    SceneFile::Load(world.scene(), "scenes/lifecycle.json");
    // Creation hooks ran during the load, in hierarchy order, after every reference was set.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Root.Awake", "Root.OnEnable", "Child.Awake",
                                                   "Child.OnEnable"}));
    world.Step(100, 0.02f);
    // The first four entries are the creation hooks checked above; the next nine are the whole
    // first frame. Each phase runs for both objects before the next phase begins, root before
    // child.
    const std::vector<std::string> firstFrame(journal().begin() + 4, journal().begin() + 13);
    EXPECT_EQ(firstFrame,
              (std::vector<std::string>{"Root.Start", "Child.Start", "Root.tick",
                                        "Root.FixedUpdate", "Child.FixedUpdate", "Root.Update",
                                        "Child.Update", "Root.LateUpdate", "Child.LateUpdate"}));
    // Frame 3: an object created during Update wakes at once and starts next frame.
    const auto spawned = JournalOf("Spawned");
    // Guards the iterator range below, which would run past the end of a shorter list.
    ASSERT_GE(spawned.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(spawned.begin(), spawned.begin() + 4),
              (std::vector<std::string>{"Spawned.Awake", "Spawned.OnEnable", "Spawned.Start",
                                        "Spawned.FixedUpdate"}));
    // Created in frame 3 and first updated in frame 4, it misses three of the hundred frames: 100
    // - 3 = 97.
    EXPECT_EQ(std::count(spawned.begin(), spawned.end(), "Spawned.Update"), 97);
    // Frame 4 deactivates the child; frame 6 destroys the root with it.
    const auto child = JournalOf("Child");
    // The child still gets its Update in frame 4, so the deactivation takes effect after that
    // call.
    EXPECT_EQ(std::count(child.begin(), child.end(), "Child.Update"), 4);
    // Destruction comes two frames after the deactivation, yet OnDisable is not called a second
    // time, because the child was already inactive.
    EXPECT_EQ(std::vector<std::string>(child.end() - 3, child.end()),
              (std::vector<std::string>{"Child.Update", "Child.OnDisable", "Child.OnDestroy"}));
    const auto root = JournalOf("Root");
    // The root is updated in the frame that destroys it, frame 6, but its tick has run one time
    // fewer.
    EXPECT_EQ(std::count(root.begin(), root.end(), "Root.Update"), 6);
    EXPECT_EQ(std::count(root.begin(), root.end(), "Root.tick"), 5);
    EXPECT_EQ(root.back(), "Root.OnDestroy");
    // Frame 5 activates an object stored inactive: it wakes then, not at load.
    EXPECT_EQ(JournalOf("Sleeper").front(), "Sleeper.Awake");
    EXPECT_EQ(world.scene().Find("Root"), nullptr);
    // Nothing may stay queued in the scheduler once the root is gone.
    EXPECT_EQ(world.scheduler().waitingCount(), 0u);
}

TEST_F(SceneFileTest, SaveLoadSaveIsByteForByteStable) {
    Ref<Template> crate = Template::Load("templates/crate.json");
    auto& copy = Instantiate(*crate);
    auto* linker = copy.GetComponent<Linker>();
    // A value that binary floating point cannot hold exactly. It has to be saved as 0.1, not as
    // the longer digits of its double form, and read back to the same float.
    linker->speed = 0.1f;
    linker->numbers = {1, 2, 3};
    // One reference to the object itself and one empty one, so the list must keep a null entry in
    // its place.
    linker->others = {Ref<SceneObject>(&copy), {}};
    // This reference points to an asset, so it takes a different form in the file from the
    // references to scene objects.
    linker->spawn = crate;
    linker->onPoke.AddBoundListener({Ref<SceneObject>(&copy), "Linker", "Poke"});
    // Angles that are negative and combined over two axes show that the rotation too survives the
    // round trip without a changed digit.
    world.scene().CreateObject("Second").transform().SetLocalEulerAngles({0, -90, 60});
    const std::string first = SceneFile::ToText(SceneFile::Write(world.scene()));

    // A separate world makes sure the second text comes from the file alone and not from objects
    // of the first.
    World other;
    SceneFile::Build(other.scene(), nlohmann::json::parse(first), "first");
    const std::string second = SceneFile::ToText(SceneFile::Write(other.scene()));
    // Comparing the texts, not the fields, also catches changes in member order, number format and
    // object ids.
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("\"speed\": 0.1,"), std::string::npos) << first;
    // The text member was left untouched above, so its key must be absent.
    EXPECT_EQ(first.find("\"text\""), std::string::npos) << "defaults are not stored";
}

TEST_F(SceneFileTest, InstantiateRemapsReferencesInsideAndPlacesTheRoot) {
    Ref<Template> crate = Template::Load("templates/crate.json");
    auto& a = Instantiate(*crate, Vector3(5, 0, 0), Quaternion::identity());
    auto& b = Instantiate(*crate, Vector3(-5, 0, 0), Quaternion::identity());
    auto* linkerA = a.GetComponent<Linker>();
    auto* linkerB = b.GetComponent<Linker>();
    // The template's target lies on its child, so each copy must point to the probe on its own
    // Lid.
    EXPECT_EQ(linkerA->target.get(),
              a.transform().Find("Lid")->sceneObject().GetComponent<HookProbe>());
    EXPECT_EQ(linkerA->peer.get(), &a);
    // Without remapping, both copies would share one probe.
    EXPECT_NE(linkerA->target.get(), linkerB->target.get());
    EXPECT_EQ(a.tag(), "Prop");
    EXPECT_EQ(a.layer(), 3);
    EXPECT_EQ(a.transform().position(), Vector3(5, 0, 0));
    // The lid sits one unit above the root, so placing the root at (5, 0, 0) carries it to (5, 1,
    // 0).
    EXPECT_TRUE(Approximately(a.transform().Find("Lid")->position(), Vector3(5, 1, 0)));

    // A live copy: inside references follow the copy, outside ones stay.
    auto& outsider = world.scene().CreateObject("Outsider");
    // One reference leads out of the object to be copied and one leads back to it, to show the two
    // cases side by side.
    linkerA->others = {Ref<SceneObject>(&outsider), Ref<SceneObject>(&a)};
    // Here the source is a live object, not a template, so its current field values are what gets
    // copied.
    auto& c = Instantiate(a, Vector3(0, 3, 0), Quaternion::identity());
    auto* linkerC = c.GetComponent<Linker>();
    EXPECT_EQ(linkerC->others[0].get(), &outsider);
    EXPECT_EQ(linkerC->others[1].get(), &c);
    EXPECT_EQ(linkerC->target.get(),
              c.transform().Find("Lid")->sceneObject().GetComponent<HookProbe>());
}

TEST_F(SceneFileTest, BoundListenersCallMethodsThroughReflection) {
    Ref<Template> crate = Template::Load("templates/crate.json");
    auto& copy = Instantiate(*crate);
    auto* linker = copy.GetComponent<Linker>();
    // The listener is held as an object, a component type name and a method name, and finds its
    // method through these names.
    linker->onPoke.AddBoundListener({Ref<SceneObject>(&copy), "Linker", "Poke"});
    linker->onCount.AddBoundListener({Ref<SceneObject>(&copy), "Linker", "SetCount"});
    int runtimeCalls = 0;
    // A plain function can be added next to a bound listener; one Invoke runs both.
    linker->onPoke.AddListener([&] { ++runtimeCalls; });
    linker->onPoke.Invoke();
    // This listener carries no constant of its own, so the event's argument, 7, is handed to the
    // method.
    linker->onCount.Invoke(7);
    EXPECT_EQ(linker->poked, 1);
    EXPECT_EQ(runtimeCalls, 1);
    EXPECT_EQ(linker->lastCount, 7);
}

TEST_F(SceneFileTest, BoundListenersCarryConstantsAndWriteMembers) {
    // Four listeners on one event, each with its own constant: a number for a method, then text,
    // an object reference and a vector for members. The reference names object "2", which comes
    // later in the document, so it can be resolved only after both objects exist.
    const nlohmann::json poke = R"({"listeners": [
        {"target": {"ref": "1"}, "component": "Linker", "method": "SetCount", "args": [42]},
        {"target": {"ref": "1"}, "component": "Linker", "property": "text", "args": ["bye"]},
        {"target": {"ref": "1"}, "component": "Linker", "property": "peer",
         "args": [{"ref": "2"}]},
        {"target": {"ref": "1"}, "component": "Linker", "property": "offset",
         "args": [[1, 2, 3]]}]})"_json;
    // In these nested braces, a list whose elements are all pairs starting with a string becomes a
    // JSON object, and other lists become arrays. A brace added or dropped can therefore change
    // the shape of the document without a compile error.
    const nlohmann::json document = {
        {"objects",
         {{{"id", "1"},
           {"name", "A"},
           {"components",
            {{{"type", "Linker"},
              {"onPoke", poke},
              {"onCount",
               R"({"listeners": [{"target": {"ref": "1"}, "component": "Linker",
                   "property": "count"}]})"_json},
              {"onNamed",
               R"({"listeners": [{"target": {"ref": "1"}, "component": "Linker",
                   "method": "Poke"}]})"_json}}}}},
          {{"id", "2"}, {"name", "B"}}}}};
    SceneFile::Build(world.scene(), document, "inline.json");
    auto* linker = world.scene().Find("A")->GetComponent<Linker>();
    // The event passes nothing; the listeners supply their stored constants.
    linker->onPoke.Invoke();
    // The listener on this event names a member and has no args, so the event's value, 9, is
    // written to the member.
    linker->onCount.Invoke(9);
    // The event carries a text that Poke does not take up; the call must still go through. It is
    // the one call to Poke in this test, hence the count of 1 below.
    linker->onNamed.Invoke("x");
    EXPECT_EQ(linker->lastCount, 42);
    EXPECT_EQ(linker->text, "bye");
    EXPECT_EQ(linker->peer.get(), world.scene().Find("B"));
    EXPECT_EQ(linker->offset, Vector3(1, 2, 3));
    EXPECT_EQ(linker->count, 9);
    EXPECT_EQ(linker->poked, 1);
    const nlohmann::json written = SceneFile::Write(world.scene());
    // The listeners have to come out as they were read, including the constants and the ids "1"
    // and "2".
    EXPECT_EQ(written["objects"][0]["components"][0]["onPoke"], poke);
}

// The name also serves as the test's name and as part of a folder name, so it must be unique and
// made of plain letters or digits.
struct BrokenCase {
    const char* name;
    const char* text;
    const char* expected; // the one problem reported
};

// The test library finds this function by its parameter type and uses it in messages in place of a
// dump of the struct's bytes. It has to stay in the same namespace as BrokenCase.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

// The fixture already derives from the library's Test class, so just the parameter interface is
// added; TestWithParam would bring in Test a second time.
class BrokenSceneFileTest : public SceneFileTest,
                            public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSceneFileTest, ReportsOneClearErrorAndLeavesTheSceneUnchanged) {
    // One object present beforehand lets the count at the end reveal both additions and removals.
    world.scene().CreateObject("Existing");
    const BrokenCase& c = GetParam();
    // Cases run in parallel processes: each gets an assets root of its own.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("broken-scene-" + std::string(c.name));
    std::filesystem::create_directories(root / "scenes");
    AssetPaths::SetRoot(root);
    const std::filesystem::path file = root / "scenes" / "broken.json";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the load reads it.
    std::ofstream(file) << c.text;
    try {
        SceneFile::Load(world.scene(), "scenes/broken.json");
        FAIL() << "loaded a broken file";
    } catch (const SceneFileError& error) {
        // Stops the test here if the list is empty or longer, so the index below is valid and
        // follow-on errors are noticed.
        ASSERT_EQ(error.problems().size(), 1u) << error.what();
        EXPECT_EQ(error.problems()[0], c.expected);
    }
    std::filesystem::remove_all(root);
    // The count is still one: the failed load left no partly built objects behind.
    EXPECT_EQ(world.scene().objectCount(), 1u);
    // Some cases hold a valid HookProbe next to the fault. An empty journal shows that it was not
    // woken before the whole file had been accepted.
    EXPECT_TRUE(HookProbe::Journal().empty());
}

// The numbers sit at edges where a careless conversion would pass: 4294967297 is 2^32 + 1 and
// would wrap to layer 1, 18446744073709551615 would wrap to -1, and -2147483649 is one below the
// smallest int. 1e39 fits a double but not a float, while 1e400 fits neither and is stopped by the
// parser itself. Mode 2 lies between the declared values 1 and 5 yet is not one of them. BadJson
// has 13 characters, so its error is at byte 14. The function at the end names each test after its
// case.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenSceneFileTest,
    ::testing::Values(
        BrokenCase{"BadJson", R"({"objects": [)",
                   "scenes/broken.json: not valid JSON (byte 14): [json.exception.parse_error.101] "
                   "parse error at line 1, column 14: syntax error while parsing value - "
                   "unexpected end of input; expected '[', '{', or a literal"},
        BrokenCase{
            "UnknownComponent",
            R"({"objects": [{"id": "1", "components": [{"type": "HookProbe"}, {"type": "Nope"}]}]})",
            "scenes/broken.json: /objects/0/components/1/type: unknown component type "
            "\"Nope\""},
        BrokenCase{
            "UnknownField",
            R"({"objects": [{"id": "1", "components": [{"type": "HookProbe", "colour": 1}]}]})",
            "scenes/broken.json: /objects/0/components/0/colour: unknown field \"colour\" "
            "of HookProbe"},
        BrokenCase{
            "WrongType",
            R"({"objects": [{"id": "1", "components": [{"type": "Linker", "speed": "fast"}]}]})",
            "scenes/broken.json: /objects/0/components/0/speed: expected a number"},
        BrokenCase{
            "DanglingReference",
            R"({"objects": [{"id": "1", "components": [{"type": "Linker", "peer": {"ref": "9"}}]}]})",
            "scenes/broken.json: /objects/0/components/0/peer: dangling reference: no "
            "object with id \"9\""},
        BrokenCase{
            "PathOutsideAssets",
            R"({"objects": [{"id": "1", "components": [{"type": "Linker", "spawn": {"asset": "../../CMakeLists.txt"}}]}]})",
            "scenes/broken.json: /objects/0/components/0/spawn: asset path "
            "\"../../CMakeLists.txt\" leaves the assets root"},
        BrokenCase{
            "WrongReferenceType",
            R"({"objects": [{"id": "1"}, {"id": "2", "components": [{"type": "Linker", "target": {"ref": "1"}}]}]})",
            "scenes/broken.json: /objects/1/components/0/target: object \"1\" has no "
            "HookProbe"},
        BrokenCase{
            "UnknownBoundMember",
            R"({"objects": [{"id": "1", "components": [{"type": "Linker", "onPoke": {"listeners": [{"target": {"ref": "1"}, "component": "Linker", "property": "colour"}]}}]}]})",
            "scenes/broken.json: /objects/0/components/0/onPoke/listeners/0/property: unknown "
            "member \"colour\" of Linker"},
        BrokenCase{
            "MethodAndProperty",
            R"({"objects": [{"id": "1", "components": [{"type": "Linker", "onPoke": {"listeners": [{"target": {"ref": "1"}, "component": "Linker", "method": "Poke", "property": "text"}]}}]}]})",
            "scenes/broken.json: /objects/0/components/0/onPoke/listeners/0: expected "
            "{\"target\": {\"ref\": id}, \"component\": type name, \"method\" or \"property\": "
            "name[, \"args\": [...]]}"},
        BrokenCase{
            "BadConstant",
            R"({"objects": [{"id": "1", "components": [{"type": "Linker", "onPoke": {"listeners": [{"target": {"ref": "1"}, "component": "Linker", "method": "SetCount", "args": [{"x": 1}]}]}}]}]})",
            "scenes/broken.json: /objects/0/components/0/onPoke/listeners/0/args/0: expected a "
            "number, boolean, text, null, vector or reference"},
        BrokenCase{"BadTransform",
                   R"({"objects": [{"id": "1", "transform": {"position": [1, 2]}}]})",
                   "scenes/broken.json: /objects/0/transform/position: expected an array of 3 "
                   "numbers"},
        BrokenCase{
            "FloatOverflow",
            R"({"objects": [{"id": "1", "components": [{"type": "Linker", "speed": 1e39}]}]})",
            "scenes/broken.json: /objects/0/components/0/speed: expected a finite number "
            "within the range of a float"},
        BrokenCase{"VectorOverflow",
                   R"({"objects": [{"id": "1", "transform": {"position": [0, -1e39, 0]}}]})",
                   "scenes/broken.json: /objects/0/transform/position/1: expected a finite "
                   "number within the range of a float"},
        BrokenCase{
            "IntegerWrap",
            R"({"objects": [{"id": "1", "components": [{"type": "Linker", "count": 18446744073709551615}]}]})",
            "scenes/broken.json: /objects/0/components/0/count: expected an integer in "
            "[-2147483648, 2147483647]"},
        BrokenCase{
            "IntegerTooSmall",
            R"({"objects": [{"id": "1", "components": [{"type": "Linker", "numbers": [1, -2147483649]}]}]})",
            "scenes/broken.json: /objects/0/components/0/numbers/1: expected an integer "
            "in [-2147483648, 2147483647]"},
        BrokenCase{"LayerWrap", R"({"objects": [{"id": "1", "layer": 4294967297}]})",
                   "scenes/broken.json: /objects/0/layer: expected an integer in "
                   "[-2147483648, 2147483647]"},
        BrokenCase{"UndeclaredEnumNumber",
                   R"({"objects": [{"id": "1", "components": [{"type": "Linker", "mode": 2}]}]})",
                   "scenes/broken.json: /objects/0/components/0/mode: expected one of Off (0), "
                   "Once (1), Always (5)"},
        BrokenCase{
            "UndeclaredEnumName",
            R"({"objects": [{"id": "1", "components": [{"type": "Linker", "mode": "Never"}]}]})",
            "scenes/broken.json: /objects/0/components/0/mode: expected one of Off (0), "
            "Once (1), Always (5)"},
        BrokenCase{"NumberPastADouble", R"({"objects": [{"id": "1", "layer": 1e400}]})",
                   "scenes/broken.json: not valid JSON: [json.exception.out_of_range.406] number "
                   "overflow parsing '1e400'"},
        BrokenCase{"TooDeep",
                   R"({"objects": [{"id": "1", "components": [{"type": "Linker", "text": )"
                   "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]"
                   "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}]}]}",
                   "scenes/broken.json: nested deeper than 64 levels"},
        BrokenCase{"ParentCycle",
                   R"({"objects": [{"id": "1", "parent": "2"}, {"id": "2", "parent": "1"}]})",
                   "scenes/broken.json: /objects/1/parent: the parent \"1\" is this object or one "
                   "of its children"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SceneFileTest, EnumsReadByNameOrDeclaredNumber) {
    // Build returns the root objects in file order, which is what lets the checks below use an
    // index.
    const std::vector<SceneObject*> roots =
        SceneFile::Build(world.scene(), nlohmann::json::parse(R"({"objects": [
            {"id": "1", "components": [{"type": "Linker", "mode": "Always"}]},
            {"id": "2", "components": [{"type": "Linker", "mode": 1}]}]})"),
                         "scenes/modes.json");
    ASSERT_EQ(roots.size(), 2u);
    // The name is matched to the declared value, so the file need not know that Always is 5; the
    // other object gives the number 1, which is Once.
    EXPECT_EQ(roots[0]->GetComponent<testing::Linker>()->mode, testing::LinkMode::Always);
    EXPECT_EQ(roots[1]->GetComponent<testing::Linker>()->mode, testing::LinkMode::Once);
}

TEST_F(SceneFileTest, ScenePathsOutsideTheAssetsRootAreRefused) {
    // The two loaders report a refused path differently: a scene load throws its own error type, a
    // template load a standard one. The first path climbs out of the root and the second is
    // absolute.
    EXPECT_THROW(SceneFile::Load(world.scene(), "../CMakeLists.txt"), SceneFileError);
    EXPECT_THROW(Template::Load("/etc/passwd"), std::invalid_argument);
}

} // namespace
} // namespace engine
