#pragma once

// A control kind declares each of its properties once, as one row of a table
// macro:
//
//   #define LABEL_PROPERTIES(X)
//     X(Caption, caption, QString, QString(), show_caption)
//     X(ForeColor, fore_color, uint, 0x80000012u, paint_fore_color)
//
// Key: the name as the layouts and the programs spell it, which is also the
// Qt property's; name: the C++ name of its field (name_) and accessors
// (name(), set_name()), chosen clear of the widget's own members; Type: QString,
// int, uint or bool; the default; and write: the member of the class that
// stores a new value and does what the write does (repaints, lays out again,
// nothing). From the one row come the Qt property (FORM_QT_PROPERTY, expanded
// by moc), the field (FORM_FIELD) and the accessors (FORM_ACCESSORS); the
// registry of kinds reads the keys from the meta-object, so the layout reader
// and the programs know exactly the properties the table declares.

#define FORM_QT_PROPERTY(Key, name, Type, init, write) \
  Q_PROPERTY(Type Key READ name WRITE set_##name)

#define FORM_FIELD(Key, name, Type, init, write) Type name##_ = init;

#define FORM_ACCESSORS(Key, name, Type, init, write) \
  Type name() const {                                \
    return name##_;                                  \
  }                                                  \
  void set_##name(const Type& v) {                   \
    write(name##_, v);                               \
  }
