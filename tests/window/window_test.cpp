#include <fstream>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest-spi.h>

#include "support/temp_folder.h"
#include "support/ui/ui_test.h"
#include "window/clipboard.h"
#include "window/icons.h"
#include "window/message_boxes.h"
#include "window/messages.h"

namespace {

using WindowTest = UiTest;

struct Page : QWidget {
    explicit Page(std::string& log) : log(log) {
        OnMessage(this, &Page::OnProgress);
        OnMessage<WM_TRACKS_CHANGED>(this, &Page::Refill);
        OnMessage<WM_SHAPE_MOVED>(this, [&log](const auto& moved) { log += moved.channel; });
    }
    void OnProgress(const WM_SET_PROGRESS& progress) { log += std::to_string(progress.position); }
    void Refill() { log += "refill"; }
    std::string& log;
};

TEST_F(WindowTest, MessagesReachOnlyTheirHandlerOfALivingReceiver) {
    std::string log;
    {
        Page page(log);
        SetMainWindow(&page);
        SendMessage(MainWindow(), WM_SET_PROGRESS{50});
        SendMessage(&page, WM_EXPERIMENT_OPENED{});
        SendMessage(&page, WM_TRACKS_CHANGED{});
        SendMessage(&page, WM_SHAPE_MOVED{"通道3", "水平面"});
        QObject::connect(&page, &QObject::destroyed,
                         [](QObject* dying) { SendMessage(dying, WM_TRACKS_CHANGED{}); });
    }
    SendMessage(MainWindow(), WM_SET_PROGRESS{60});
    EXPECT_EQ(log, "50refill通道3");
}

TEST_F(WindowTest, BoxesShowPlainTextAndOnlyYesMeansYes) {
    MessageBoxes boxes;
    dialogs.Expect([](QDialog& box) {
        EXPECT_EQ(box.windowTitle(), "Korvintal");
        EXPECT_EQ(dynamic_cast<QMessageBox&>(box).textFormat(), Qt::PlainText);
        Click(Find(box, "yesButton"));
    });
    dialogs.Expect([](QDialog& box) { Click(Find(box, "noButton")); });
    dialogs.Expect([](QDialog& box) { PressKey(box, Qt::Key_Escape); });
    EXPECT_TRUE(AskYesNo("<b>平台</b>"));
    EXPECT_FALSE(AskYesNo("删除?"));
    EXPECT_FALSE(AskYesNo("删除?"));
}

TEST_F(WindowTest, TheSaveDialogAddsTheExtensionAndAsksInChineseBeforeOverwriting) {
    InstallChooser(nullptr);
    const TempFolder folder;
    const std::filesystem::path taken = folder.Path() / "结果 1.xls";
    std::ofstream(taken) << "x";
    dialogs.Expect([&](QDialog& dialog) {
        auto& name = Find<QLineEdit>(dialog, "fileNameEdit");
        EXPECT_EQ(name.text(), "a.xls");
        Retype(name, "结果 1");
        dialogs.Expect([](QDialog& box) {
            QAbstractButton* yes = dynamic_cast<QMessageBox&>(box).button(QMessageBox::Yes);
            EXPECT_TRUE(yes->text().startsWith("是"));
            Click(*yes);
        });
        PressKey(name, Qt::Key_Return);
    });
    const FileRequest request{
        FileRequest::Purpose::Save, "导出", "excel file(*.xls)", "xls", folder.Path(), "a.xls"};
    EXPECT_EQ(ChooseFile(nullptr, request), taken);
    dialogs.Expect([](QDialog& dialog) { PressKey(dialog, Qt::Key_Escape); });
    EXPECT_EQ(ChooseFile(nullptr, request), std::nullopt);
}

TEST_F(WindowTest, TheOpenDialogDescribesAFileInChineseAndReturnsItWhenActivated) {
    InstallChooser(nullptr);
    const TempFolder folder;
    const std::filesystem::path video = folder.Path() / "录像.avi";
    std::ofstream(video) << "x";
    dialogs.Expect([](QDialog& dialog) {
        auto& view = Find<QTreeView>(dialog, "treeView");
        const auto cell = [&](int column) {
            return view.model()->index(0, column, view.rootIndex());
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return cell(0).isValid(); }));
        EXPECT_EQ(cell(1).data().toString(), "1 KB");
        EXPECT_EQ(cell(2).data().toString(), "AVI 文件");
        view.setCurrentIndex(cell(0));
        emit view.activated(cell(0));
    });
    EXPECT_EQ(ChooseFile(nullptr, {.filter = "avi file(*.avi)", .folder = folder.Path()}), video);
}

TEST_F(WindowTest, AMenuSkipsGreyedItemsAndRunsTheChosenCommand) {
    InstallChooser(nullptr);
    const auto chooseFirst = [] {
        QWidget& menu = *QApplication::activePopupWidget();
        PressKey(menu, Qt::Key_Down);
        PressKey(menu, Qt::Key_Return);
    };
    QMetaObject::invokeMethod(qApp, chooseFirst, Qt::QueuedConnection);
    std::string ran;
    ShowPopupMenu(nullptr, {100, 100},
                  {{"添加", [&] { ran += "add"; }, false}, {"删除", [&] { ran += "delete"; }}});
    EXPECT_EQ(ran, "delete");
}

TEST_F(WindowTest, ADialogThatIsUnexpectedOrLeftOpenFailsInsteadOfHanging) {
    EXPECT_NONFATAL_FAILURE(QDialog().exec(), "unexpected dialog");
    dialogs.Expect([](QDialog&) {});
    EXPECT_NONFATAL_FAILURE(QDialog().exec(), "left open");
}

TEST_F(WindowTest, TheClipboardGetsTheGivenPartOfAWindow) {
    QWidget window;
    window.resize(100, 100);
    QWidget mark(&window);
    mark.setGeometry(20, 30, 5, 5);
    mark.setPalette(QColor(Qt::red));
    mark.setAutoFillBackground(true);
    CopyWindowRectToClipboard(window, {20, 30, 40, 10});
    const QImage image = QApplication::clipboard()->image();
    ASSERT_EQ(image.size(), QSize(40, 10));
    EXPECT_EQ(image.pixelColor(4, 4), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(5, 4), QColor(Qt::red));
}

TEST_F(WindowTest, EveryIconIsCompiledInAndDrawsSomething) {
    for (const std::string_view text : kIconNames) {
        IconName name = "application";
        name.text = text;
        const QImage image = LoadIcon(name).pixmap(16).toImage();
        ASSERT_EQ(image.size(), QSize(16, 16)) << text;
        QImage blank = image;
        blank.fill(Qt::transparent);
        EXPECT_NE(image, blank) << text;
    }
}

}  // namespace
