// The forms' one report of a store's answer: the message box of a file set
// that did not open, nothing for any other outcome.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formkit/filesetscope.h"
#include "platform/oserror.h"
#include "store/fileset.h"
#include "store/result.h"
#include "store/session.h"
#include "support/fakefs.h"
#include "support/reset.h"
#include "ui/headless.h"

namespace {

enum class TestOutcome { Done, FileSetFailed, NotFound };
using TestResult = store::Result<TestOutcome, int>;

TEST(ReportFileFailure, ShowsTheSetsFailureOnlyForAFileFailure) {
  const store::FileSetFailure why{1, "IO errorcode: GLA5", 5};
  struct Case {
    const char* what;
    TestResult result;
    formkit::FileSetReport report;
    bool reported;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {"done", TestResult{TestOutcome::Done, {}, 7}, formkit::FileSetReport::TextAndOsText, false, {}},
      {"refused", TestResult{TestOutcome::NotFound, {}, {}}, formkit::FileSetReport::TextAndOsText, false, {}},
      {"failed, both texts",
       TestResult::Failed(why),
       formkit::FileSetReport::TextAndOsText,
       true,
       {"IO errorcode: GLA5  " + platform::OsErrorText(5)}},
      {"failed, text only", TestResult::Failed(why), formkit::FileSetReport::TextOnly, true, {"IO errorcode: GLA5"}},
      {"failed, silent", TestResult::Failed(why), formkit::FileSetReport::Silent, true, {}},
  };
  for (const Case& c : cases) {
    support::ProgramState state;
    ui::HeadlessBackend backend;
    EXPECT_EQ(formkit::ReportFileFailure(c.result, c.report), c.reported) << c.what;
    std::vector<std::string> shown;
    for (const auto& m : backend.messages) shown.push_back(m.text);
    EXPECT_EQ(shown, c.shown) << c.what;
  }
}

// A failure that came without a store's answer is always shown.
TEST(ReportFileFailure, ABareFailureIsShownAsAsked) {
  support::ProgramState state;
  ui::HeadlessBackend backend;
  formkit::ReportFileFailure(store::FileSetFailure{1, "IO errorcode: GLA5", 5}, formkit::FileSetReport::TextOnly);
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, "IO errorcode: GLA5");
}

// A form's set that stays open: open after the call, or closed again with
// the set's message shown.
TEST(OpenFormFileSet, LeavesTheSetOpenOrShowsWhyItDidNotOpen) {
  support::ProgramState state;
  support::FakeDataStore store;
  ui::HeadlessBackend backend;
  store.fs.AddFolder("/d/ACME");
  store::SetDataRoot("/d/");
  store::SetCurrentAdministrationFolder("ACME");
  EXPECT_TRUE(formkit::OpenFormFileSet("GLA"));
  EXPECT_TRUE(store::FileSetOpen);
  EXPECT_TRUE(backend.messages.empty());
  store::CloseFileSet();
  store.fs.InjectError("/d/ACME/ledger.vlk", support::FakeFileSystem::Op::OpenReadWrite, 5);
  EXPECT_FALSE(formkit::OpenFormFileSet("GLA", formkit::FileSetReport::TextOnly));
  EXPECT_FALSE(store::FileSetOpen);
  ASSERT_EQ(backend.messages.size(), 1u);
  EXPECT_EQ(backend.messages[0].text, store::FileErrorText);
  EXPECT_NE(store::FileErrorText, "");
}

TEST(ResultShape, OkAndFileFailedFollowTheOutcome) {
  const TestResult done{TestOutcome::Done, {}, 3};
  EXPECT_TRUE(done.Ok());
  EXPECT_FALSE(done.FileFailed());
  const TestResult failed = TestResult::Failed({2, "File(s) in use", 0});
  EXPECT_FALSE(failed.Ok());
  EXPECT_TRUE(failed.FileFailed());
  EXPECT_EQ(failed.failure.result, 2);
  EXPECT_FALSE(failed.value.has_value());
  const TestResult refused{TestOutcome::NotFound, {}, {}};
  EXPECT_FALSE(refused.Ok());
  EXPECT_FALSE(refused.FileFailed());
}

TEST(ResultShape, APlainSuccessWithoutAValueStillHasItsEmptyValue) {
  using Status = store::Result<TestOutcome>;
  EXPECT_TRUE(Status().value.has_value());
  EXPECT_TRUE(Status(TestOutcome::Done).value.has_value());
  EXPECT_FALSE(Status(TestOutcome::NotFound).value.has_value());
  EXPECT_FALSE(Status::Failed({1, "IO errorcode: GLA5", 5}).value.has_value());
}

// A routine that asked another store hands that store's failed set up in
// one line, as its own result's FileSetFailed; any other answer goes on.
enum class OtherOutcome { Done, FileSetFailed, Refused };
using OtherResult = store::Result<OtherOutcome, std::string>;

OtherResult AskAndGoOn(const TestResult& asked) {
  STORE_PASS_UP(asked);
  return OtherResult::Done("went on");
}

TEST(ResultShape, PassUpKeepsTheFailureAndDoneCarriesItsValue) {
  const OtherResult failed = AskAndGoOn(TestResult::Failed({2, "File(s) in use", 32}));
  EXPECT_TRUE(failed.FileFailed());
  EXPECT_EQ(failed.failure.result, 2);
  EXPECT_EQ(failed.failure.text, "File(s) in use");
  EXPECT_EQ(failed.failure.code, 32);
  EXPECT_FALSE(failed.value.has_value());
  for (const TestResult& goesOn : {TestResult::Done(1), TestResult(TestOutcome::NotFound)}) {
    const OtherResult r = AskAndGoOn(goesOn);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(*r.value, "went on");
  }
}

}  // namespace
