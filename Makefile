# The two commands of the README: `make run` and `make test`.
.PHONY: run test deps build-linux build-windows test-linux test-windows test-dist dist bench demo clean format \
	format-check layer-check view-check position-check sanitize fuzz

JOBS ?= $(shell nproc)

deps:
	@tools/install-deps

build-linux: deps
	cmake --preset linux >/dev/null
	cmake --build --preset linux -j $(JOBS)

build-windows: deps
	cmake --preset windows >/dev/null
	cmake --build --preset windows -j $(JOBS)

test-linux: build-linux
	ctest --preset linux -j $(JOBS)

# Windows-built tests run under Wine on a virtual display, with a locale that
# is not Japanese, to prove the program never leans on the system code page.
test-windows: build-windows
	LANG=C.UTF-8 LC_ALL=C.UTF-8 QORVEX_XVFB=1 tools/with-display ctest --preset windows

# The download archive: built twice to prove it reproducible, then run from
# an empty folder under Wine.
test-dist: build-windows
	tools/check-dist

test: format-check layer-check view-check position-check test-linux test-windows test-dist

# The download archive build/dist/qorvex-<version>.zip.
dist: deps
	tools/make-dist

run: build-windows
	@if [ -f build/windows/bin/qorvex.exe ]; then \
	    LANG=C.UTF-8 tools/with-display tools/wine-run build/windows/bin/qorvex.exe; \
	else \
	    $(MAKE) --no-print-directory demo; \
	fi

# The batch command over the sample race text, into a demo folder.
demo: build-linux
	rm -rf demo && mkdir -p demo
	build/linux/bin/qorvex-convert --folder demo examples/race-sample.txt
	ls -l demo

# The start-up and Exec figures come from drivers under Wine, run first; a
# failed driver leaves its rows unmeasured.
bench: deps
	cmake --preset linux-bench >/dev/null
	cmake --build --preset linux-bench -j $(JOBS)
	cmake --preset windows-bench >/dev/null
	cmake --build --preset windows-bench -j $(JOBS)
	@LANG=C.UTF-8 LC_ALL=C.UTF-8 QORVEX_XVFB=1 tools/with-display tools/wine-run \
	    build/windows-bench/bin/bench_startup.exe build/windows-bench/bin/qorvex.exe \
	    > build/linux-bench/startup.txt || echo "bench: the start-up driver failed" >&2
	@LANG=C.UTF-8 LC_ALL=C.UTF-8 QORVEX_XVFB=1 tools/with-display tools/wine-run \
	    build/windows-bench/bin/bench_exec.exe \
	    >> build/linux-bench/startup.txt || echo "bench: the Exec driver failed" >&2
	@QORVEX_STARTUP_FIGURES=build/linux-bench/startup.txt build/linux-bench/bin/bench_qorvex

# Every native test program under AddressSanitizer and UndefinedBehaviorSanitizer;
# any report fails the run. Not part of `make test` (it takes a full build).
sanitize: deps
	cmake --preset linux-sanitize >/dev/null
	cmake --build --preset linux-sanitize -j $(JOBS)
	ctest --preset linux-sanitize -j $(JOBS)

# The libFuzzer targets under fuzz/, built with clang, each run for
# FUZZ_SECONDS (default a minute) from the seeds of examples/. A crash stops
# with the input saved under build/linux-fuzz/crashes/.
FUZZ_SECONDS ?= 60
fuzz:
	@tools/install-deps --fuzz
	cmake --preset linux-fuzz >/dev/null
	cmake --build --preset linux-fuzz -j $(JOBS)
	tools/run-fuzzers build/linux-fuzz $(FUZZ_SECONDS)

CPP_DIRS = src tests bench fuzz

format:
	find $(CPP_DIRS) \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format -i

# Fails on any C++ file that clang-format would change.
format-check: deps
	find $(CPP_DIRS) \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror

# Each layer library sees only the include roots of the layers below it; an
# include climbing out with ../ would slip past that, so none is allowed.
# The layers above the editor know only its public headers.
layer-check:
	@if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*/)?\.\./' src; then \
		echo "layer-check: include layers by name (\"editor/...\"), not with ../"; exit 1; fi
	@if grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"editor/(model|render|input)/' src/app src/cli src/win32; then \
		echo "layer-check: above the editor, use its public face (editor/KelEdit.h), not its insides"; exit 1; fi

# The text operations never paint, scroll or place the caret: they note what
# changed and the view shows it once the operation ends.
view-check:
	@tools/view-check

# A logical position passed where a display position is wanted must not
# build. The same source with the position converted must build, so the
# check cannot pass for another reason, and the error must name the types.
POSITION_CHECK = $(CXX) -std=c++20 -fsyntax-only -Isrc tests/compile-fail/positions.cpp
position-check:
	@$(POSITION_CHECK)
	@if $(POSITION_CHECK) -DQORVEX_WRONG_POSITION 2>&1 | grep -q "LogicalPos.*DisplayPos"; then :; else \
		echo "position-check: a logical position passed for a display position built"; exit 1; fi

clean:
	rm -rf build demo
