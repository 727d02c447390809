// The start screen's log-in panel in its real window: what a user types and
// the keys that take it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <optional>
#include <string>

#include "qt/formwindow.h"
#include "qt/qtbackend.h"
#include "qtfixture.h"
#include "store/session.h"
#include "support/program.h"

namespace {

class LogInQt : public ::testing::Test, public support::ProgramFixture {
 protected:
  void SetUp() override {
    Start();
    WriteUsers({MakeUser("SYSTEM", "kestal", "YYY")});
    WriteAdministrations({{"ACME", "Acme Ltd"}, {"NONAME", ""}});
    Restart();
    SetUserOptions(true, true);
  }
  void TearDown() override { ui::SetBackend(&backend); }
};

// An administration stored without a name is listed under its short name:
// the short name typed into the administration box and Return log in to it
// (an empty box would mean no administration).
TEST_F(LogInQt, AnAdministrationWithoutANameIsChosenByItsShortName) {
  program::TStartscherm& s = Screen();
  s.FormActivate();  // with the user options set: the password is asked
  qtfront::QtBackend qt;
  qt.messageHook = [](const ui::Text&, const ui::Text&, ui::Buttons, ui::DialogKind) {
    return std::optional<ui::ModalResult>(ui::ModalResult::Ok);
  };
  QWidget* window = qttest::ShowWindow(s);
  QApplication::setActiveWindow(window);
  if (!QTest::qWaitForWindowActive(window)) GTEST_SKIP() << "the platform gives no keyboard focus";
  s.Edit2.SetText("");  // the panel proposes the last user
  s.Edit2.UserFocus();
  QTest::keyClicks(QApplication::focusWidget(), "system");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClicks(QApplication::focusWidget(), "kestal");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(s.ActiveControl() ? s.ActiveControl()->Name() : "(none)", "ComboBox1");
  QTest::keyClicks(QApplication::focusWidget(), "NONAME");
  // Tab selected the proposed administration: the typed text replaced it.
  EXPECT_EQ(s.ComboBox1.GetText(), "NONAME");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(s.Panel1.Visible());  // logged in
  EXPECT_EQ(store::CurrentAdministrationCode, "NONAME");
  EXPECT_TRUE(store.fs.HasFile("/w/data/NONAME/adminset.vlk"));
  window->hide();
}

}  // namespace
