# The two commands: `make run` builds and starts the game, `make test` builds and runs every test.
# Both install what is missing first.
.PHONY: run test build release deps bench clean install uninstall

PRESET ?= dev
JOBS ?= $(shell nproc)

deps:
	@bash scripts/install-deps

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: release
	./build/release/swish $(ARGS)

test: build
	ctest --preset $(PRESET)

bench: build
	@for b in build/$(PRESET)/bench/bench_*; do echo "== $$b"; $$b; done

# Installs the release build under $(PREFIX) (staged under $(DESTDIR) when given, for packaging).
PREFIX ?= /usr/local
install: release
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

# Removes what `make install` put in place; the players' saved data stays where it is.
uninstall:
	@test -f build/release/install_manifest.txt || { echo "nothing installed from this build"; exit 1; }
	@while read -r f; do rm -f "$(DESTDIR)$$f"; done < build/release/install_manifest.txt
	@echo "removed the files listed in build/release/install_manifest.txt"

clean:
	rm -rf build
