#include <QApplication>

#include "app/application.h"
#include "window/look.h"
#include "window/message_boxes.h"

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    ApplyApplicationLook();
    MessageBoxes boxes;
    CKorvintalApp application;
    return application.InitInstance() ? QApplication::exec() : 0;
}
