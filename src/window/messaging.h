#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include <QObject>

class QWidget;

// Synchronous, typed messages between windows. Any struct can be a message:
//
//     OnMessage(this, &CMainFrame::OnSetProgress);       // takes const WM_SET_PROGRESS&
//     OnMessage<WM_TRACKS_CHANGED>(this, &CPage::Refill);  // takes nothing; a lambda will do too
//     SendMessage(MainWindow(), WM_SET_PROGRESS{50});

namespace detail {

template <class Message>
struct MessageHandler : QObject {
    using QObject::QObject;
    std::function<void(const Message&)> handle;
};

}  // namespace detail

/// Makes `handler` the receiver's one handler of `Message`, for as long as the receiver lives.
/// It is a member function or any callable, and takes the message or nothing.
template <class Message, class Receiver, class Handler>
void OnMessage(Receiver* receiver, Handler handler) {
    auto* entry = new detail::MessageHandler<Message>(receiver);
    entry->handle = [entry, handler = std::move(handler)](const Message& message) {
        // Children outlive the receiver's own destructor and may still send while they go.
        auto* whole = dynamic_cast<Receiver*>(entry->parent());
        if (!whole) return;
        if constexpr (std::is_invocable_v<Handler, const Message&>) {
            handler(message);
        } else if constexpr (!std::is_member_function_pointer_v<Handler>) {
            handler();
        } else if constexpr (std::is_invocable_v<Handler, Receiver*>) {
            (whole->*handler)();
        } else {
            (whole->*handler)(message);
        }
    };
}

template <class Receiver, class Result, class Message>
void OnMessage(Receiver* receiver, Result (Receiver::*handler)(const Message&)) {
    OnMessage<Message, Receiver, decltype(handler)>(receiver, handler);
}

/// Returns once the handler has run. A receiver that is null or has no handler ignores the message.
template <class Message>
void SendMessage(QObject* receiver, const Message& message) {
    if (!receiver) return;
    for (QObject* child : receiver->children()) {
        if (auto* entry = dynamic_cast<detail::MessageHandler<Message>*>(child)) {
            entry->handle(message);
            return;
        }
    }
}

/// The application's main window; null before it is set and after it is destroyed.
QWidget* MainWindow();
void SetMainWindow(QWidget* window);
