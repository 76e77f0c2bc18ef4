#!/usr/bin/env python3
"""Writes the names an Arduino sketch already has before the design adds its
own: every macro and every name declared at file scope once <Arduino.h> and
<avr/pgmspace.h> are included, for the Uno and the Mega together.

The generator refuses screen, menu, item and function names from this list,
because a design's name that is also a macro or a core function either stops
the compile or, worse, silently changes what the core's code means.

Run it again after the Arduino core or avr-libc changes:
    tools/reservednames/extract.py > generator/arduinonames.inc
"""
import re
import subprocess
import sys
import tempfile

CORE = "/usr/share/arduino/hardware/arduino/avr"
BOARDS = [("atmega328p", "standard"), ("atmega2560", "mega")]
PROBE = "#include <Arduino.h>\n#include <avr/pgmspace.h>\n"
TOKEN = re.compile(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'|[A-Za-z_]\w*|\d[\w.]*|\S')
DECLARING = {"class", "struct", "union", "enum", "namespace"}


def compiler(mcu, variant, extra):
    command = ["avr-g++", "-std=gnu++11", "-Os", "-mmcu=" + mcu, "-DF_CPU=16000000L", "-DARDUINO=10819",
               "-DARDUINO_ARCH_AVR", "-I" + CORE + "/cores/arduino", "-I" + CORE + "/variants/" + variant]
    with tempfile.NamedTemporaryFile("w", suffix=".cpp") as probe:
        probe.write(PROBE)
        probe.flush()
        return subprocess.run(command + extra + [probe.name], check=True, capture_output=True,
                              text=True).stdout


def macro_names(text):
    names = set()
    for line in text.splitlines():
        match = re.match(r"#define\s+([A-Za-z_]\w*)", line)
        if match:
            names.add(match.group(1))
    return names


def file_scope_names(text):
    """Names declared outside every function and class body: functions,
    variables, types, enumerators. extern "C" blocks and namespaces do not
    hide what they declare from the sketch."""
    names = set()
    tokens = TOKEN.findall(text)
    # Each open brace: True when what it opens still counts as file scope.
    scopes = []
    parens = 0
    previous = ""
    expect_name = False
    in_enum_body = []
    for index, token in enumerate(tokens):
        file_scope = all(scopes)
        if token == "{":
            opener = tokens[max(0, index - 3):index]
            transparent = (len(opener) >= 1 and opener[-1].startswith('"')) or \
                (len(opener) >= 2 and opener[-2] == "namespace") or (opener and opener[-1] == "namespace")
            enum_body = "enum" in opener or (len(opener) >= 2 and opener[-2] == "enum")
            scopes.append(transparent and file_scope)
            in_enum_body.append(enum_body and file_scope)
        elif token == "}":
            if scopes:
                scopes.pop()
                in_enum_body.pop()
        elif token == "(":
            if file_scope and parens == 0 and re.match(r"[A-Za-z_]\w*$", previous):
                names.add(previous)
            parens += 1
        elif token == ")":
            parens = max(0, parens - 1)
        elif token == "__attribute__" and file_scope and parens == 0 and re.match(r"[A-Za-z_]\w*$", previous):
            names.add(previous)
        elif token in (";", "=", "[", ",") and file_scope and parens == 0:
            if re.match(r"[A-Za-z_]\w*$", previous):
                names.add(previous)
        elif in_enum_body and in_enum_body[-1] and token in (",", "}"):
            pass
        if in_enum_body and in_enum_body[-1] and previous in ("{", ",") and re.match(r"[A-Za-z_]\w*$", token):
            names.add(token)
        # typedef void (*name)(...);
        if previous == "*" and index >= 2 and tokens[index - 2] == "(" and file_scope and \
                re.match(r"[A-Za-z_]\w*$", token):
            names.add(token)
        if expect_name and re.match(r"[A-Za-z_]\w*$", token) and file_scope:
            names.add(token)
        expect_name = token in DECLARING
        previous = token
    return names


def main():
    names = set()
    for mcu, variant in BOARDS:
        names |= macro_names(compiler(mcu, variant, ["-dM", "-E"]))
        names |= file_scope_names(compiler(mcu, variant, ["-E", "-P"]))
    # The compiler's own names (two underscores, or one and a capital) are
    # refused by rule, not by list.
    names = sorted(n for n in names if not re.match(r"_[_A-Z]", n) and "__" not in n)
    keywords = {"const", "volatile", "unsigned", "signed", "static", "inline", "extern", "return", "void", "char",
                "int", "long", "short", "double", "float", "bool", "typedef", "operator", "sizeof", "if", "while",
                "for", "switch", "do", "else", "case", "default", "break", "continue", "class", "struct", "union",
                "enum", "namespace", "template", "typename", "virtual", "public", "private", "protected", "friend",
                "explicit", "new", "delete", "this", "throw", "using", "constexpr", "noexcept", "decltype", "auto",
                "true", "false", "nullptr", "asm", "register", "goto", "mutable", "override", "final"}
    names = [n for n in names if n not in keywords]
    sys.stdout.write("// The names an Arduino sketch has before the design adds its own, for the\n"
                     "// Uno and the Mega. Written by tools/reservednames/extract.py.\n")
    for name in names:
        sys.stdout.write('"' + name + '",\n')


if __name__ == "__main__":
    main()
